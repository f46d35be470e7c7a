// What a TQDrawingboard stamps with: the brush, tinted.
name TQShader/Draw Texture

[fragment]
uniform sampler2D _MainTex;
void main() { result = texture(_MainTex, uv) * color; }

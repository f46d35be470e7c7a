// A stamp of the brush, tinted. On a transparent board the paint ends up premultiplied.
name TQShader/Draw Texture

[fragment]
uniform sampler2D _MainTex;
void main() { result = texture(_MainTex, uv) * color; }

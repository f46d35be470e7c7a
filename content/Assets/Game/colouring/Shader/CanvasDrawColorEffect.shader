// Colouring, on the screen and when saving: the paint tints the picture, so its dark lines stay on top and nothing
// shows outside it.
name Custom/CanvasDrawColorEffect

[fragment]
uniform sampler2D _MainTex;
uniform sampler2D _DrawTex;

void main()
{
    vec4 paint = texture(_DrawTex, uv);
    vec3 onWhite = min(paint.rgb + (1.0 - paint.a), 1.0);
    result = texture(_MainTex, uv) * vec4(onWhite, 1.0) * color;
}

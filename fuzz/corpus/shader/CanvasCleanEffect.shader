// Cleaning: the target picture shows wherever the board is painted. Without one, the picture is wiped away.
name Custom/CanvasCleanEffect
blend One OneMinusSrcAlpha
default _TargetTex black
default _DrawTex black

[fragment]
uniform sampler2D _MainTex;
uniform sampler2D _TargetTex;
uniform sampler2D _DrawTex;
uniform float _BeginDraw;
uniform float _IsBlendToTarget;

vec4 premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }

void main()
{
    float cleaned = max(texture(_DrawTex, uv).a * _BeginDraw, _IsBlendToTarget);
    vec4 dirty = premultiplied(texture(_MainTex, uv)), clean = premultiplied(texture(_TargetTex, uv));
    result = mix(dirty, clean, cleaned) * premultiplied(color);
}

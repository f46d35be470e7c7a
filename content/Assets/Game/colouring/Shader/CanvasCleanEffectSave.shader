// Cleaning, when saving. The result is the picture of the next stroke, so it is written with plain alpha: blended in the
// usual way, its soft edges would darken from stroke to stroke.
name Custom/CanvasCleanEffectSave
blend One OneMinusSrcAlpha
default _TargetTex black
default _DrawTex black

[fragment]
uniform sampler2D _MainTex;
uniform sampler2D _TargetTex;
uniform sampler2D _DrawTex;
uniform float _BeginDraw;

void main()
{
    vec4 dirty = texture(_MainTex, uv), clean = texture(_TargetTex, uv);
    float cleaned = texture(_DrawTex, uv).a * _BeginDraw;
    float alpha = mix(dirty.a, clean.a, cleaned);
    result = alpha > 0.0 ? vec4(mix(dirty.rgb, clean.rgb, clean.a * cleaned / alpha), alpha) : vec4(0.0);
}

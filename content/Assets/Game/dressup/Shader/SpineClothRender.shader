// Copies a picture into an atlas page, in place of what was there.
name Custom/SpineClothRender
blend off

[fragment]
uniform sampler2D _MainTex;
uniform float _ApplyPMA;

void main()
{
    result = texture(_MainTex, uv);
    result.rgb *= mix(1.0, result.a, _ApplyPMA);
}

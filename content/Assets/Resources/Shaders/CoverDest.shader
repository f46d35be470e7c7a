// What a TQDrawingboard is cleared with: the material's colour, alpha and all.
name TQShader/CoverDest
blend off

[fragment]
void main() { result = color; }

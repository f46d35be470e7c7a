#pragma once

class Registry;

/// Tweens, sequences and their enumerations.
void DescribeTweenTypes(Registry& types);

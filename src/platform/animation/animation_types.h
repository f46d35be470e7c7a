#pragma once

class Registry;

void DescribeAnimationTypes(Registry& types);

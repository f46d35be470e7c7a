#pragma once

class Registry;

/// Characters of bones, slots and skins, with the loader of ".skeleton" files.
void DescribeSkeletonTypes(Registry& types);

#pragma once

class Registry;

/// Assets, packs and scene loading, with the loaders of texts, data assets and templates.
void DescribeAssetTypes(Registry& types);

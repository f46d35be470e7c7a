/*
 * Declares the one call that registers the packs' reflected types.
 */
#pragma once

class Registry;

void DescribePacksTypes(Registry& types);

/*
 * Declares the function that registers the networking types.
 */
#pragma once

class Registry;

void DescribeNetTypes(Registry& types);

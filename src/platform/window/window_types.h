/*
 * Declares the function through which DescribeAllTypes reaches the window's types.
 */
#pragma once

class Registry;

void DescribeWindowTypes(Registry& types);

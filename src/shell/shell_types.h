/*
 * Declares the one function that registers the shell's types.
 */
#pragma once

class Registry;

void DescribeShellTypes(Registry& types);

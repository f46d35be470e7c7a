/*
 * Lets callers register the retained kit's types without including their headers.
 */
#pragma once

class Registry;

void DescribeGuiTypes(Registry& types);

#pragma once

class Registry;

/// Every type of the platform and the runtime.
void DescribeAllTypes(Registry& types);

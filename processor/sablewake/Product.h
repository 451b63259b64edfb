#pragma once
#include "vantor/ProductDescription.h"

namespace sablewake
{
// The effect's description of itself, made once. The effect's processor hands it to the
// framework, as the plug-in shell hands the host the processor (createPluginFilter); the
// framework reads it from the processor only.
const vantor::ProductDescription& thisProduct();
} // namespace sablewake

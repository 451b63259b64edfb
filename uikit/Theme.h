#pragma once
// The kit's visual vocabulary in one include: colours, fonts, the brand, label prettifying and
// the shared component properties.
#include "Brand.h"
#include "Colours.h"
#include "ComponentProperties.h"
#include "Fonts.h"
#include "PrettyLabel.h"

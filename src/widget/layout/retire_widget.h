#pragma once

// Old name of rebuild.h, still included by pages that are about to move onto the record-list kit.
#include "widget/layout/rebuild.h"

#pragma once

#include "media/sheet/sheet_reader.h"

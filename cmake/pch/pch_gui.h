#pragma once

// Precompiled header of the layers that draw (template, widget, page, report, shell, modules,
// their tests): the core's set plus the Gui and Widgets headers nearly every source reads.

#include "pch_net.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#pragma once

// Precompiled header of the application core: QtCore plus the request layer's Network and QCoro
// headers. No Gui and no Widgets: the core draws nothing.

#include "pch_core.h"

#include <QCoroTask>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

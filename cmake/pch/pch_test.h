#pragma once

// Precompiled header of the test programs that run against the stand-in (those linking
// test_support): the drawing layers' set plus Qt Test, the widgets nearly every test looks for
// and the shared fixtures. About 300 programs read these; each parsed them on its own before.

#include "pch_gui.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"

#pragma once

// The session pages the calendar opens: the detail page of one occurrence and the creation
// wizard, and the dialog frame of the creation page.

#include "module/tavelo/model/seans_rules.h"

#include <QCoroTask>
#include <QVariant>

class QWidget;

namespace tavelo {

QWidget *createSeansDetayPage(SeansKimlik kimlik);
QWidget *createSeansOlusturPage();
//! Opens a session form (`page`) in the framework dialog titled "yeni_seans"; completes with
//! the value it closed with.
QCoro::Task<QVariant> openSessionDialog(QWidget *page, QWidget *context);
//! Closes the framework dialog holding `widget` with `value`; false when none holds it.
bool closeOwnDialog(QWidget *widget, const QVariant &value);

} // namespace tavelo

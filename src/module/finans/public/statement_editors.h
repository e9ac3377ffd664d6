#pragma once

// The sales and purchase document editors that a member's account statement opens from its
// "yeni_satis" and "yeni_alim" buttons. They live in the accounting module, which depends on this
// one, so that module hands its page factories over at start-up; until it has, the statement
// shows neither button.

#include <QJsonObject>
#include <functional>

class QWidget;

namespace finans {

//! A document editor page with the member fixed as its customer.
using StatementEditorFactory = std::function<QWidget *(const QJsonObject &customer)>;

struct StatementDocumentEditors
{
    StatementEditorFactory newSale;
    StatementEditorFactory newPurchase;
};

//! Replaces the editors the statements opened from now on use.
void setStatementDocumentEditors(StatementDocumentEditors editors);
//! The editors set last (empty factories before the accounting module has set them).
const StatementDocumentEditors &statementDocumentEditors();

} // namespace finans

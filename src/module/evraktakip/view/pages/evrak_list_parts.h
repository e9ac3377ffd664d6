#pragma once

// What the special-code, template and item pages share: a record without a name shown as
// "bilinmeyen" but edited as empty, the question before a delete, the form's lead and save
// glyph.

#include "page/record_list/record_form_look.h"

#include <QJsonObject>
#include <QString>

namespace recordlist {
class RecordListPage;
}

namespace evraktakip {

//! The record as the cards show it: without a name, the text of "bilinmeyen", remembered as
//! "nameMissing" so that the form starts empty.
QJsonObject shownWithName(QJsonObject record);
//! The name the form starts with ("" for a record shown without one).
QString editedName(const QJsonObject &record);
//! The question before a delete: `titleKey`, and the text of `questionKey`, the name in double
//! quotes and a question mark.
recordlist::DeleteQuestion deleteQuestion(const QString &titleKey, const QString &questionKey,
                                          const QJsonObject &record);
//! The form's lead (`addLead` or `editLead`) and its save glyph (save, update), as it opens.
void leadsForms(recordlist::RecordListPage &page, const QString &addLead, const QString &editLead);

} // namespace evraktakip

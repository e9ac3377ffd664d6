#include "module/evraktakip/view/pages/evrak_list_parts.h"

#include "core/i18n/lang.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_page.h"

namespace evraktakip {

namespace {

const QString kNameMissing = QStringLiteral("nameMissing");

} // namespace

QJsonObject shownWithName(QJsonObject record)
{
    if (!record.value(QStringLiteral("name")).isString()) {
        record.insert(QStringLiteral("name"), core::Lang::txt(QStringLiteral("bilinmeyen")));
        record.insert(kNameMissing, true);
    }
    return record;
}

QString editedName(const QJsonObject &record)
{
    if (record.value(kNameMissing).toBool())
        return QString();
    return record.value(QStringLiteral("name")).toString();
}

recordlist::DeleteQuestion deleteQuestion(const QString &titleKey, const QString &questionKey,
                                          const QJsonObject &record)
{
    return {core::Lang::txt(titleKey), core::Lang::txt(questionKey) + QStringLiteral(" \"") +
                                           editedName(record) + QStringLiteral("\"?")};
}

void leadsForms(recordlist::RecordListPage &page, const QString &addLead, const QString &editLead)
{
    QObject::connect(&page, &recordlist::RecordListPage::formOpened, &page,
                     [addLead, editLead](recordlist::RecordFormDialog *form,
                                         const std::optional<QJsonObject> &record) {
                         form->setLead(core::Lang::txt(record ? editLead : addLead));
                         form->setSaveIcon(record ? QStringLiteral("update")
                                                  : QStringLiteral("save"));
                     });
}

} // namespace evraktakip

#include "module/evraktakip/view/pages/evrak_list_parts.h"

#include "core/i18n/lang.h"
#include "module/evraktakip/model/evrak_kod_rules.h"
#include "module/evraktakip/model/paged_records.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"

#include <QPushButton>
#include <algorithm>

namespace evraktakip {

namespace {

const QString kNameMissing = QStringLiteral("nameMissing");

void countRecords(KayitSayilari *figures, const LoadedRecords &loaded)
{
    const qsizetype removed =
        std::count_if(loaded.all.cbegin(), loaded.all.cend(), &isRemovedRecord);
    figures->setCounts(loaded.all.size(), loaded.all.size() - removed, removed);
}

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

recordlist::Field nameField(const QString &hintKey, const QString &captionKey,
                            const QString &emptyKey, const QString &shortKey)
{
    recordlist::Field name = recordlist::requiredText(QStringLiteral("name"), hintKey, emptyKey);
    name.captionKey = captionKey;
    name.read = editedName;
    name.check = [emptyKey, shortKey](const QString &text) -> std::optional<QString> {
        if (auto refusal = nameRefusal(text, emptyKey, shortKey))
            return core::Lang::txt(*refusal);
        return std::nullopt;
    };
    return name;
}

void evrakListBehaviour(recordlist::Descriptor &d,
                        std::function<QString(const QJsonObject &record)> subtitle)
{
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.source.readRecord = [](const QJsonValue &element) {
        return shownWithName(element.toObject());
    };
    d.sort = recordlist::asServed;
    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto badgeOf = [](const QJsonObject &) {
        return core::Lang::txt(QStringLiteral("aktif"));
    };
    const auto subtitleOf = std::move(subtitle);
    d.readCard = [subtitleOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = subtitleOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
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

void useAddButton(recordlist::RecordListPage &page, QPushButton *add)
{
    QObject::connect(add, &QAbstractButton::clicked, &page, [&page] { page.requestAdd(); });
    page.setAddButton(add);
}

void addFigures(recordlist::RecordListPage &page, const KayitSayilari::Captions &captions,
                std::shared_ptr<const LoadedRecords> loaded)
{
    auto *above = new recordlist::PanelHeader();
    auto *figures = new KayitSayilari(captions, &page);
    above->addPanel(figures);
    if (QPushButton *add = figures->addButton())
        useAddButton(page, add);
    page.addAbove(above);
    countRecords(figures, *loaded);
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, figures,
                     [figures, loaded] { countRecords(figures, *loaded); });
}

void addOutlinedSearch(recordlist::RecordListPage &page, recordlist::SearchBox search,
                       const QString &noHitsKey)
{
    search.outlined = true;
    search.noHitsKey = noHitsKey;
    search.noHitsNoteKey = QStringLiteral("farkli_anahtar_kelimeler_deneyin");
    page.addSearch(std::move(search));
}

void setFramedEmptyPanel(recordlist::RecordListPage &page, const QString &noteKey)
{
    page.setEmptyPanel(recordlist::EmptyPanel::Options{
        .look = recordlist::EmptyPanel::Look::framedTop, .noteKey = noteKey});
}

} // namespace evraktakip

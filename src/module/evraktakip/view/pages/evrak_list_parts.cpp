/*
 * Sets up a record-list page in two stages. `nameField`, `evrakListBehaviour` and `deleteQuestion`
 * serve the descriptor, which is filled before a page exists; `addFigures` and `composeEvrakList`
 * then work on the live page. `shownWithName` marks a nameless record as it is read, and
 * `editedName` looks for that mark when the form or the delete question needs the name. The
 * figures read a `LoadedRecords` shared with the caller, so they see new contents without being
 * handed them again.
 */
#include "module/evraktakip/view/pages/evrak_list_parts.h"

#include "core/i18n/lang.h"
#include "module/evraktakip/model/evrak_kod_rules.h"
#include "module/evraktakip/model/paged_records.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/display/count_panel.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QPushButton>
#include <algorithm>

namespace evraktakip {

namespace {

// The mark is stored in the record's own JSON, so it travels with every copy of the record. Code
// that sends a whole record on would send this key as well.
const QString kNameMissing = QStringLiteral("nameMissing");

const QColor kActiveGreen(0x2e, 0x7d, 0x32);
const QColor kRemovedRed(0xc6, 0x28, 0x28);

// The active figure is the total less the removed ones, so the last two always add up to the
// first: 12 records with 3 removed give 12, 9, 3. The order must match the captions listed in
// `addFigures`.
void countRecords(widget::CountPanel *figures, const LoadedRecords &loaded)
{
    const qsizetype removed =
        std::count_if(loaded.all.cbegin(), loaded.all.cend(), &isRemovedRecord);
    figures->setCounts({loaded.all.size(), loaded.all.size() - removed, removed});
}

} // namespace

QJsonObject shownWithName(QJsonObject record)
{
    // Tests for a string, not for content: a missing, null or numeric name is replaced, while an
    // empty string stays as it is and gets no mark.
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
    // Without this reader the form would start with the placeholder text, which could then be
    // saved as a real name.
    name.read = editedName;
    // The keys are captured by value because the check runs long after this function has returned.
    // `nameRefusal` yields a text key, translated only when the check refuses; `nullopt` accepts
    // the text.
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
    // Replaces the whole source rules, so anything a caller put into `d.source` before this call
    // is lost; `readRecord` has to be set after it.
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.source.readRecord = [](const QJsonValue &element) {
        // `toObject` turns an element that is no object into an empty one, which is then listed as
        // a record without a name.
        return shownWithName(element.toObject());
    };
    d.sort = recordlist::asServed;
    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto badgeOf = [](const QJsonObject &) {
        return core::Lang::txt(QStringLiteral("aktif"));
    };
    const auto subtitleOf = std::move(subtitle);
    // Both callables are copied into the reader, which outlives this call. `subtitle` must not be
    // empty, as calling an empty `std::function` throws.
    d.readCard = [subtitleOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = subtitleOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
}

recordlist::DeleteQuestion deleteQuestion(const QString &titleKey, const QString &questionKey,
                                          const QJsonObject &record)
{
    // Goes through `editedName`, so a nameless record is asked about with empty quotes instead of
    // the placeholder. A record named A1 ends the text with "A1"? in quotes.
    return {core::Lang::txt(titleKey), core::Lang::txt(questionKey) + QStringLiteral(" \"") +
                                           editedName(record) + QStringLiteral("\"?")};
}

void useAddButton(recordlist::RecordListPage &page, QPushButton *add)
{
    // With the page as context object the connection ends when the page is destroyed, so the
    // captured reference is not used after that.
    QObject::connect(add, &QAbstractButton::clicked, &page, [&page] { page.requestAdd(); });
    page.setAddButton(add);
}

void addFigures(recordlist::RecordListPage &page, const FigureCaptions &captions,
                std::shared_ptr<const LoadedRecords> loaded)
{
    auto *above = new recordlist::PanelHeader();
    auto *figures = new widget::CountPanel(QStringLiteral("evrakKayitSayilari"),
                                           {{captions.icon, widget::style::scheme().primary,
                                             captions.total, QStringLiteral("evrakToplam")},
                                            {QStringLiteral("check_circle"), kActiveGreen,
                                             captions.active, QStringLiteral("evrakAktif")},
                                            {QStringLiteral("delete"), kRemovedRed,
                                             captions.removed, QStringLiteral("evrakSilinmis")}},
                                           captions.add, {}, &page);
    above->addPanel(figures);
    // The panel may have no add button, as when `captions.add` is empty; the page then gets none
    // from here.
    if (QPushButton *add = figures->addButton()) {
        add->setObjectName(QStringLiteral("evrakKayitEkle"));
        useAddButton(page, add);
    }
    page.addAbove(above);
    countRecords(figures, *loaded);
    // The lambda holds a share of `loaded`, which keeps the records alive as long as the
    // connection. A reload must fill this same object, since a new one would never be counted.
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, figures,
                     [figures, loaded] { countRecords(figures, *loaded); });
}

void composeEvrakList(recordlist::RecordListPage &page, EvrakListSetup setup)
{
    setup.search.outlined = true;
    // Must come before the search is moved into the page below. It also overwrites a no-hits key
    // the caller set inside `search` itself.
    setup.search.noHitsKey = setup.noHitsKey;
    setup.search.noHitsNoteKey = QStringLiteral("farkli_anahtar_kelimeler_deneyin");
    page.addSearch(std::move(setup.search));
    page.setEmptyPanel(recordlist::EmptyPanel::Options{
        .look = recordlist::EmptyPanel::Look::framedTop, .noteKey = setup.emptyNoteKey});
    if (!setup.loadingKey.isEmpty())
        page.setLoadingPanel(widget::loadingPanel(core::Lang::txt(setup.loadingKey), &page), true);
    // The signal fires on each opening, so lead and icon follow the record given: one present
    // means editing, none means adding. The lead keys are copied because `setup` ends with this
    // function.
    QObject::connect(
        &page, &recordlist::RecordListPage::formOpened, &page,
        [addLead = setup.addLeadKey, editLead = setup.editLeadKey](
            recordlist::RecordFormDialog *form, const std::optional<QJsonObject> &record) {
            form->setLead(core::Lang::txt(record ? editLead : addLead));
            form->setSaveIcon(record ? QStringLiteral("update") : QStringLiteral("save"));
        });
}

} // namespace evraktakip

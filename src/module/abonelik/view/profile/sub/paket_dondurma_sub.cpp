/*
 * Builds the freeze page of one package and runs its requests. The constructor sets the default
 * dates, builds four sections and puts them behind a stack that shows the empty notice until a
 * record is there. Each fetched record refills the rights fields, picks the frozen or the unfrozen
 * view and starts a history load. Edits go through small setters that keep the members, the
 * widgets and the banner in step. The three changes are coroutines that leave at once while a save
 * is running, check or confirm the input, and hand the request to runChange of the base class.
 */
#include "module/abonelik/view/profile/sub/paket_dondurma_sub.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/material_glyph.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;
namespace pd = package_detail;

namespace {

const QString kDondSubDay = QStringLiteral("dd-MM-yyyy");
// Capital MM is the month and small mm the minutes; swapping them still gives a plausible but
// wrong text.
const QString kDondSubMoment = QStringLiteral("dd-MM-yyyy HH:mm");
//! Shown in the date fields: the fields' own pattern.
const QString kDondSubFieldDay = QStringLiteral("dd/MM/yyyy");
//! Between the two dates of a range: an en dash with a blank on each side.
const QString kDondSubDash = QStringLiteral(" \u2013 ");

// Marks the two "frozen" banners, the current freeze and the open-ended new one. The banner of a
// dated new freeze passes no colour and keeps the default of infoBanner.
QColor dondSubIndigo()
{
    return QColor(0x3f, 0x51, 0xb5);
}

QColor dondSubGrey()
{
    return QColor(0x75, 0x75, 0x75);
}

//! A date-time kept left to right inside a right-to-left line: its day and time stay in order.
QString dondSubMomentText(const QDateTime &moment)
{
    // U+202A opens a left-to-right embedding and U+202C closes it. Without the closing mark the
    // direction would run on into whatever text is joined behind the moment.
    return QChar(0x202A) + moment.toLocalTime().toString(kDondSubMoment) + QChar(0x202C);
}

// A missing date reads "-", so callers can join two days into a range without testing either one
// first.
QString dondSubDay(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toLocalTime().toString(kDondSubDay) : QStringLiteral("-");
}

//! The local date-time as the freeze request carries it: ISO-8601 without a zone designator.
QString dondSubRequestText(const QDateTime &moment)
{
    // The value is converted to local time first, because the text carries no offset that would
    // tell the reader which zone was meant.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

//! The text of the package's current freeze: open-ended, or its two days and
//! "tarihlerinde_donduruldu". A date the record lacks reads "-".
QString dondSubCurrentFreezeText(const MemberPackage &pack)
{
    // No freeze on the record gives an empty text. The open-ended test comes before the dates, so
    // any dates stored with an open-ended freeze are ignored.
    if (!pack.dondurma)
        return {};
    if (pack.dondurma->unlimited)
        return Lang::txt(QStringLiteral("paket_suresiz_dondurldu"));
    return dondSubDay(pack.dondurma->startDate) + kDondSubDash +
           dondSubDay(pack.dondurma->expiryDate) + u' ' +
           Lang::txt(QStringLiteral("tarihlerinde_donduruldu"));
}

// Lays the items out in one of two ways. By default each gets stretch 1 and they share the width,
// so two fields take half each. With endAligned a leading stretch takes the free space and the
// items keep their own width at the trailing edge. The items become children of the row, and the
// row itself has no parent until the caller adds it to a layout.
QWidget *dondSubRow(const QList<QWidget *> &items, bool endAligned = false)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (endAligned)
        layout->addStretch(1);
    for (QWidget *item : items)
        layout->addWidget(item, endAligned ? 0 : 1);
    return row;
}

QLabel *dondSubText(const QString &text, int size, bool bold, const QColor &color)
{
    QLabel *label = widget::textLabel(text, size, bold, color, nullptr);
    // Plain text is forced because a history message comes from the server. With Qt's automatic
    // detection a message containing something like "<b>" would be rendered as markup instead of
    // being shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

struct DondSubStatusLook
{
    QColor color;
    QString icon;
};

// Gives the icon and the colour that the chip uses for a status. Completed leaves the switch and
// takes the grey return below, as would a value outside the enum. There is no default label, so a
// compiler that warns about unhandled enum values can point here when a status is added.
DondSubStatusLook dondSubStatusLook(pd::FreezeStatus status)
{
    switch (status) {
    case pd::FreezeStatus::Broken:
        return {tmpl::Template::colorRed(), QStringLiteral("cancel")};
    case pd::FreezeStatus::Active:
        return {tmpl::Template::colorGreen(), QStringLiteral("check_circle")};
    case pd::FreezeStatus::Completed:
        break;
    }
    return {dondSubGrey(), QStringLiteral("verified")};
}

//! The small chip of a history entry: its status icon and text on a light tint of its colour.
QWidget *dondSubStatusChip(pd::FreezeStatus status)
{
    const DondSubStatusLook look = dondSubStatusLook(status);
    auto *chip = new QFrame;
    chip->setObjectName(QStringLiteral("dondurmaDurum"));
    // The rule selects by object name, so the tint and the rounded corners apply to the frame
    // alone. A bare declaration would be inherited by the icon and text labels inside, and each
    // would paint the tint a second time.
    chip->setStyleSheet(
        QStringLiteral("#dondurmaDurum { background-color: %1; border-radius: 10px; }")
            .arg(widget::cssColor(widget::style::withOpacity(look.color, 0.12))));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(widget::iconLabel(look.icon, look.color, 14, chip));
    QLabel *text =
        widget::textLabel(Lang::txt(pd::freezeStatusKey(status)), 12, true, look.color, chip);
    text->setObjectName(QStringLiteral("dondurmaDurumText"));
    row->addWidget(text);
    return chip;
}

//! One small item of an entry's last line, as rich text.
QString dondSubMeta(const QString &text, const std::optional<QColor> &color = std::nullopt)
{
    // Escaping has to come before the blanks are replaced. The other way round the ampersand of
    // "&nbsp;" would be escaped too, and the entity would appear as text on the page.
    const QString escaped = text.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    if (!color)
        return escaped;
    // The span is added after the escaping, so it stays markup while the text inside it is already
    // harmless to the rich text parser. QColor::name() writes "#rrggbb", which drops any alpha.
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color->name(), escaped);
}

// Builds one history entry from top to bottom: a line with icon, range, day count and status chip,
// then the message if there is one, then a small line with whatever dates and flags the entry has.
// Parts without a value are left out rather than shown empty.
QWidget *dondSubHistoryItem(const pd::FreezeHistoryEntry &entry)
{
    const QColor muted = sub_ui::mutedColor();
    const QColor text = tmpl::getColors().onSurface;
    auto *item = new QWidget;
    item->setObjectName(QStringLiteral("dondurmaGecmisiItem"));
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);

    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(widget::iconLabel(entry.unlimited ? QStringLiteral("all_inclusive")
                                                       : QStringLiteral("event"),
                                       muted, 18, item));
    QString range;
    if (entry.unlimited)
        range = Lang::txt(QStringLiteral("sinirsiz_sureli"));
    else if (!entry.startDate || !entry.expiryDate)
        range = QStringLiteral("-");
    else
        range = dondSubDay(entry.startDate) + kDondSubDash + dondSubDay(entry.expiryDate);
    QLabel *rangeLabel = dondSubText(range, 13, true, text);
    rangeLabel->setObjectName(QStringLiteral("dondurmaGecmisiAralik"));
    // dondSubText turns wrapping on. It is switched off here and for the day count so that neither
    // breaks in the middle; the stretch added later takes the free width and pushes the chip to
    // the far end.
    rangeLabel->setWordWrap(false);
    first->addWidget(rangeLabel);
    // An entry of 7 days adds "7 " and the translated word for days. An open-ended entry gets no
    // count even if the record holds one.
    if (!entry.unlimited && entry.days) {
        QLabel *days =
            dondSubText(QString::number(*entry.days) + u' ' + Lang::txt(QStringLiteral("gun")), 12,
                        false, muted);
        days->setObjectName(QStringLiteral("dondurmaGecmisiGun"));
        days->setWordWrap(false);
        first->addWidget(days);
    }
    first->addStretch(1);
    first->addWidget(dondSubStatusChip(entry.status));
    column->addLayout(first);

    if (!entry.message.isEmpty()) {
        QLabel *message = dondSubText(entry.message, 13, false, text);
        message->setObjectName(QStringLiteral("dondurmaGecmisiMesaj"));
        column->addWidget(message);
    }

    // Collects only the items that the entry has, so the separator from join() stands between
    // items and never at an end. With no items the label is not created and the column adds no gap
    // for it.
    QStringList meta;
    if (entry.createdAt)
        meta << dondSubMeta(Lang::txt(QStringLiteral("olusturma_tarihi")) + QStringLiteral(": ") +
                            dondSubMomentText(*entry.createdAt));
    if (entry.cancelDate)
        meta << dondSubMeta(Lang::txt(QStringLiteral("bozma_tarihi")) + QStringLiteral(": ") +
                                dondSubMomentText(*entry.cancelDate),
                            tmpl::Template::colorRed());
    if (entry.kendiDondurdu)
        meta << dondSubMeta(Lang::txt(QStringLiteral("musteri_kendisi_dondurdu")));
    if (entry.kendiBozdu)
        meta << dondSubMeta(Lang::txt(QStringLiteral("musteri_kendisi_bozdu")));
    if (!meta.isEmpty()) {
        // Non-breaking blanks keep each item whole; the line wraps between items.
        QLabel *line = widget::textLabel(meta.join(QStringLiteral(" &nbsp;&middot;&nbsp; ")), 11,
                                         false, muted, item);
        // Rich text is needed for the entities and the coloured span. Each item came through
        // dondSubMeta and is escaped already; text added to the list in another way would have to
        // be escaped as well.
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        line->setObjectName(QStringLiteral("dondurmaGecmisiMeta"));
        column->addWidget(line);
    }
    return item;
}

} // namespace

PaketDondurmaSub::PaketDondurmaSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
    // The range must be set before the sections are built: the date fields take their first text
    // from m_start and m_end, and the banner counts its days from them.
    const pd::FreezeRange range =
        pd::defaultFreezeRange(QDateTime::currentDateTime().toLocalTime());
    m_start = range.start;
    m_end = range.end;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    // Nothing but the busy layer until the first fetch has ended.
    m_notFound = widget::textLabel(QString(), 15, false, sub_ui::mutedColor(), m_stack);
    m_notFound->setObjectName(QStringLiteral("dondurmaPaketYok"));
    m_notFound->setAlignment(Qt::AlignCenter);
    // A QStackedWidget makes the first page added its current one. The notice goes in first with
    // an empty text, so the page stays blank until showRecord() switches to the content or fills
    // in the text.
    m_stack->addWidget(m_notFound);

    m_rightsSection = buildRightsSection();
    m_newFreezeSection = buildNewFreezeSection();
    m_currentSection = buildCurrentFreezeSection();
    m_historySection = buildHistorySection();
    // The order of this list is the order on the page. The first three sections are shown or
    // hidden by showRecord(), the last one by refreshHistory().
    m_content = sub_ui::pageScaffold(
        {m_currentSection, m_rightsSection, m_newFreezeSection, m_historySection}, m_stack);
    m_stack->addWidget(m_content);

    // Both refreshes write into layouts created by the build methods, so they come after them.
    // With no history yet, refreshHistory() hides its section.
    refreshNewFreezeBanner();
    refreshHistory();
    // Connected last, because syncSaving() uses the freeze button and the stack and must not run
    // before both exist.
    connect(this, &PackageSubPage::stateChanged, this, &PaketDondurmaSub::syncSaving);
}

PaketDondurmaSub::~PaketDondurmaSub() = default;

bool PaketDondurmaSub::showsFrozenView() const
{
    // The answer depends on the clock at the moment of the call, so it can change while the record
    // stays the same. The visible sections follow at the next showRecord(). Without a record the
    // package counts as not frozen.
    return record() && paketDonukmu(*record(), QDateTime::currentDateTime());
}

qint64 PaketDondurmaSub::dondurulacakGun() const
{
    return pd::freezeDays(m_start, m_end);
}

// ---- building ---------------------------------------------------------------------------------

QWidget *PaketDondurmaSub::buildRightsSection()
{
    // Builds one number field and fills two members through the reference parameters: the
    // controller that holds the typed text and the label behind it for the amount used. The
    // controller belongs to the page, and the object name of the label is that of the field plus
    // "Kullanilan".
    const auto rightField = [this](widget::TextController *&controller, QLabel *&used,
                                   const QString &name, const QString &labelKey) {
        controller = new widget::TextController(QString(), this);
        used = widget::textLabel(QString(), 13, false, sub_ui::mutedColor(), nullptr);
        used->setObjectName(name + QStringLiteral("Kullanilan"));
        widget::STextInput::Options options;
        options.numberInput = true;
        options.suffix = used;
        auto *input = new widget::STextInput(controller, options);
        input->setObjectName(name);
        return sub_ui::field(input, Lang::txt(labelKey));
    };
    QWidget *count = rightField(m_countController, m_countUsed, QStringLiteral("dondurmaHakkiDefa"),
                                QStringLiteral("dondurma_hakki_defa"));
    QWidget *days = rightField(m_daysController, m_daysUsed, QStringLiteral("dondurmaHakkiGun"),
                               QStringLiteral("dondurma_gunu"));

    // The button handlers hold a QPointer rather than a bare this. It turns null when the page is
    // destroyed, so a handler that still fires afterwards does nothing.
    QPointer<PaketDondurmaSub> self(this);
    auto *update = new widget::SButton(
        Lang::txt(QStringLiteral("haklari_guncelle")),
        {.onTab =
             [self] {
                 // A click cannot wait for a coroutine, so the task is started and left to run by
                 // itself. The label given with it names the task.
                 if (self && !self->isSaving())
                     core::fireAndForget(self->haklariGuncelle(), "freeze rights update");
             },
         .width = 190,
         .height = 44,
         .iconData = widget::materialGlyph(QStringLiteral("refresh"))});
    update->setObjectName(QStringLiteral("haklariGuncelle"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(dondSubRow({count, days}));
    column->addWidget(dondSubRow({update}, true));
    QWidget *section =
        sub_ui::section(QStringLiteral("tune"), Lang::txt(QStringLiteral("dondurma_haklari")),
                        content, Lang::txt(QStringLiteral("dondurma_haklari_aciklama")));
    section->setObjectName(QStringLiteral("dondurmaHaklari"));
    return section;
}

QWidget *PaketDondurmaSub::buildNewFreezeSection()
{
    QPointer<PaketDondurmaSub> self(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    widget::SCheckboxOptions unlimitedOptions;
    unlimitedOptions.label = Lang::txt(QStringLiteral("sinirsiz_sureli"));
    // The box starts from the member's value and reports changes to setUnlimited(), which updates
    // the member, the box, the end field and the banner together. Writing m_unlimited directly
    // would leave the other three behind.
    m_unlimitedBox = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->setUnlimited(on);
        },
        m_unlimited, unlimitedOptions);
    m_unlimitedBox->setObjectName(QStringLiteral("sinirsizSureli"));
    widget::SCheckboxOptions counterOptions;
    counterOptions.label = Lang::txt(QStringLiteral("dondurma_hakkindan_dus"));
    m_counterBox = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->setUseCounter(on);
        },
        m_useCounter, counterOptions);
    m_counterBox->setObjectName(QStringLiteral("dondurmaHakkindanDus"));
    column->addWidget(dondSubRow({m_unlimitedBox, m_counterBox}));

    const auto dateInput = [](widget::TextController *&controller, const QDateTime &value,
                              const QString &name, std::function<void(QDateTime)> onPick) {
        // The options need the controller before the input exists, so it is created without a
        // parent and handed to the input a few lines below. From then on it is destroyed together
        // with the input.
        controller = new widget::TextController(value.toString(kDondSubFieldDay));
        widget::SDateInput::Options options;
        options.type = QStringLiteral("date");
        options.controller = controller;
        options.width = 400;
        auto *input = new widget::SDateInput(std::move(onPick), options);
        controller->setParent(input);
        input->setObjectName(name);
        return input;
    };
    // The picker delivers a date-time, but only its day is passed on. The time of day that goes
    // with a picked start or end is decided by pickedStartOf() and pickedEndOf().
    m_startInput = dateInput(m_startController, m_start, QStringLiteral("dondurmaBaslama"),
                             [self](const QDateTime &day) {
                                 if (self)
                                     self->setStartDay(day.date());
                             });
    widget::SDateInput *endInput = dateInput(
        m_endController, m_end, QStringLiteral("dondurmaBitis"), [self](const QDateTime &day) {
            if (self)
                self->setEndDay(day.date());
        });
    auto *dates = new QWidget;
    auto *grid = new QGridLayout(dates);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(sub_ui::field(m_startInput, Lang::txt(QStringLiteral("baslama_tarihi"))), 0, 0);
    // The whole field is kept, label included, so that setUnlimited() can hide both at once for a
    // freeze without an end.
    m_endField = sub_ui::field(endInput, Lang::txt(QStringLiteral("bitis_tarihi")));
    grid->addWidget(m_endField, 0, 1);
    column->addWidget(dates);

    // The holder keeps the banner's place between the dates and the message.
    // refreshNewFreezeBanner() replaces the banner itself, and adding the new one straight to the
    // column would put it at the bottom.
    auto *bannerHolder = new QWidget;
    bannerHolder->setObjectName(QStringLiteral("yeniDondurmaBanner"));
    m_newBannerHolder = new QVBoxLayout(bannerHolder);
    m_newBannerHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bannerHolder);

    m_messageController = new widget::TextController(QString(), this);
    widget::STextInput::Options messageOptions;
    messageOptions.hintText = QStringLiteral("dondurma_mesaji");
    messageOptions.minLine = 3;
    messageOptions.maxLine = 5;
    auto *message = new widget::STextInput(m_messageController, messageOptions);
    message->setObjectName(QStringLiteral("dondurmaMesaji"));
    column->addWidget(sub_ui::field(message, Lang::txt(QStringLiteral("dondurma_mesaji")),
                                    Lang::txt(QStringLiteral("dondurma_mesaji_helper"))));

    // Kept as a member because syncSaving() swaps its text for "..." while a save is running.
    m_freezeButton =
        new widget::SButtonGrandient(Lang::txt(QStringLiteral("paketi_dondur")), [self] {
            if (self && !self->isSaving())
                core::fireAndForget(self->dondur(), "package freeze");
        });
    m_freezeButton->setObjectName(QStringLiteral("paketiDondur"));
    column->addWidget(dondSubRow({m_freezeButton}, true));

    QWidget *section =
        sub_ui::section(QStringLiteral("pause_circle"), Lang::txt(QStringLiteral("paketi_dondur")),
                        content, Lang::txt(QStringLiteral("paketi_dondur_aciklama")));
    section->setObjectName(QStringLiteral("yeniDondurma"));
    return section;
}

QWidget *PaketDondurmaSub::buildCurrentFreezeSection()
{
    QPointer<PaketDondurmaSub> self(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Starts empty. showRecord() puts the banner in once a record turns out to be frozen.
    auto *bannerHolder = new QWidget;
    bannerHolder->setObjectName(QStringLiteral("mevcutDondurmaBanner"));
    m_currentBannerHolder = new QVBoxLayout(bannerHolder);
    m_currentBannerHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bannerHolder);

    auto *unfreeze = new widget::SButton(
        Lang::txt(QStringLiteral("dondurma_boz")),
        {.onTab =
             [self] {
                 if (self && !self->isSaving())
                     core::fireAndForget(self->bozDondurma(), "package unfreeze");
             },
         .bgColor = tmpl::Template::colorRed(),
         .width = 190,
         .height = 44,
         .iconData = widget::materialGlyph(QStringLiteral("play_arrow"))});
    unfreeze->setObjectName(QStringLiteral("dondurmaBoz"));
    column->addWidget(dondSubRow({unfreeze}, true));

    QWidget *section = sub_ui::section(QStringLiteral("pause_circle"),
                                       Lang::txt(QStringLiteral("paket_donuk_durumda")), content);
    section->setObjectName(QStringLiteral("mevcutDondurma"));
    return section;
}

QWidget *PaketDondurmaSub::buildHistorySection()
{
    auto *content = new QWidget;
    m_historyList = new QVBoxLayout(content);
    m_historyList->setContentsMargins(0, 0, 0, 0);
    // No spacing here, since each entry brings its own margin of 8 above and below, which leaves
    // the same distance on both sides of a divider.
    m_historyList->setSpacing(0);
    QWidget *section =
        sub_ui::section(QStringLiteral("history"), Lang::txt(QStringLiteral("dondurma_gecmisi")),
                        content, Lang::txt(QStringLiteral("dondurma_gecmisi_aciklama")));
    section->setObjectName(QStringLiteral("dondurmaGecmisi"));
    return section;
}

// ---- following the record -----------------------------------------------------------------------

void PaketDondurmaSub::recordFetched()
{
    // The rights fields are filled before the view is shown, so old numbers do not appear first.
    // This overwrites whatever was typed in those two fields; the dates, the boxes and the message
    // of the new freeze are not touched.
    refreshFromPacket();
    showRecord();
    core::fireAndForget(loadHistory(), "freeze history load");
}

void PaketDondurmaSub::showRecord()
{
    if (!record()) {
        // While loading, the notice keeps the text it has, which is empty before the first fetch
        // has ended. The "not found" text is set once loading is over and there is still no
        // record.
        if (!isLoading())
            m_notFound->setText(Lang::txt(QStringLiteral("paket_bulunamdi")));
        m_stack->setCurrentWidget(m_notFound);
        return;
    }
    const bool frozen = showsFrozenView();
    m_currentSection->setVisible(frozen);
    m_rightsSection->setVisible(!frozen);
    m_newFreezeSection->setVisible(!frozen);
    if (frozen) {
        // Deleting a widget also takes it out of its layout, and deleting null on the first pass
        // does nothing. The banner is rebuilt each time because the dates may have changed with
        // the record. In the unfrozen view an old banner stays, hidden along with its section.
        delete m_currentBanner;
        m_currentBanner = sub_ui::infoBanner(QStringLiteral("pause_circle"),
                                             dondSubCurrentFreezeText(*record()), dondSubIndigo());
        m_currentBannerHolder->addWidget(m_currentBanner);
    }
    m_stack->setCurrentWidget(m_content);
}

void PaketDondurmaSub::refreshFromPacket()
{
    if (!record())
        return;
    const MemberPackage &pack = *record();
    const pd::FreezeRights rights = pd::freezeRightsFieldValues(pack);
    m_countController->setText(QString::number(rights.count));
    m_daysController->setText(QString::number(rights.days));
    // The amount used is read from the raw record and written behind the input. With a right of 5
    // and 3 used, the field holds "5" and the label " / 3 ".
    const auto used = [&pack](const char *key) -> QString {
        return QStringLiteral(" / ") +
               QString::number(memberPackageInteger(pack.raw.value(QLatin1String(key)))) + u' ';
    };
    m_countUsed->setText(used("dondurmaSayisi"));
    m_daysUsed->setText(used("dondurulanToplamGun"));
}

// Replaces the banner by one that fits the present choice: the open-ended notice, or the day
// count, so 7 days give "7 " and the translated text. It has to run after every change of
// m_unlimited, m_start or m_end, which is why the setters of these three end with it.
void PaketDondurmaSub::refreshNewFreezeBanner()
{
    delete m_newBanner;
    m_newBanner = m_unlimited
                      ? sub_ui::infoBanner(QStringLiteral("all_inclusive"),
                                           Lang::txt(QStringLiteral("paket_sinirsiz_dondurulacak")),
                                           dondSubIndigo())
                      : sub_ui::infoBanner(QStringLiteral("timer"),
                                           QString::number(dondurulacakGun()) + u' ' +
                                               Lang::txt(QStringLiteral("gun_dondurulacak")));
    m_newBannerHolder->addWidget(m_newBanner);
}

void PaketDondurmaSub::refreshHistory()
{
    // The list is rebuilt from m_history and m_historyError on every call, so both must be up to
    // date before it runs.
    widget::clearLayout(m_historyList);
    if (m_historyError) {
        QPointer<PaketDondurmaSub> self(this);
        auto *retry = new widget::SButton(
            Lang::txt(QStringLiteral("tekrar_dene")),
            {.onTab =
                 [self] {
                     // A second press during a load is ignored, since the load in progress will
                     // rebuild this list anyway.
                     if (self && !self->m_historyLoading)
                         core::fireAndForget(self->loadHistory(), "freeze history load");
                 },
             .height = 40,
             .iconData = widget::materialGlyph(QStringLiteral("refresh"))});
        retry->setObjectName(QStringLiteral("dondurmaGecmisiTekrar"));
        auto *error = new shell::ApiErrorWidget(m_historyError, retry);
        error->setObjectName(QStringLiteral("dondurmaGecmisiHata"));
        m_historyList->addWidget(error);
    }
    for (qsizetype i = 0; i < m_history.size(); ++i) {
        // A divider goes above each entry that has something over it. Two entries alone get one
        // divider; below an error they get two, the first one parting the error from the list.
        if (i > 0 || m_historyError)
            m_historyList->addWidget(widget::divider(
                nullptr, widget::DividerLook().withColour(widget::style::withOpacity(
                             tmpl::getColors().outlineOrFallback(), 0.25))));
        m_historyList->addWidget(dondSubHistoryItem(m_history.at(i)));
    }
    // An error keeps the section visible even when the list is empty; otherwise its retry button
    // could not be reached.
    m_historySection->setVisible(!m_history.isEmpty() || m_historyError);
}

void PaketDondurmaSub::syncSaving()
{
    m_freezeButton->label()->setText(isSaving() ? QStringLiteral("...")
                                                : Lang::txt(QStringLiteral("paketi_dondur")));
    // Covers a fetch that ended without a record, so the page goes from blank to the "not found"
    // text as soon as the base class reports the new state.
    if (!record() && !isLoading())
        showRecord();
}

void PaketDondurmaSub::setUnlimited(bool unlimited)
{
    m_unlimited = unlimited;
    m_unlimitedBox->setValue(unlimited);
    m_endField->setVisible(!unlimited);
    refreshNewFreezeBanner();
}

void PaketDondurmaSub::setUseCounter(bool useCounter)
{
    m_useCounter = useCounter;
    m_counterBox->setValue(useCounter);
}

void PaketDondurmaSub::setStartDay(const QDate &day)
{
    m_start = pd::pickedStartOf(day);
    refreshNewFreezeBanner();
}

void PaketDondurmaSub::setEndDay(const QDate &day)
{
    m_end = pd::pickedEndOf(day);
    refreshNewFreezeBanner();
}

// ---- loading and changes ------------------------------------------------------------------------

QCoro::Task<> PaketDondurmaSub::loadHistory()
{
    QPointer<PaketDondurmaSub> self(this);
    const quint64 generation = m_historyRequest.next();
    m_historyLoading = true;
    auto pending = api().getUserPacketFreezeInfo(userPackId());
    const core::RestResult reply = co_await std::move(pending);
    // A later load (after a change) has taken over, or the page is gone.
    if (!self || !m_historyRequest.isCurrent(generation))
        co_return;
    m_historyLoading = false;
    ++m_finishedHistoryLoads;
    if (reply.success) {
        QList<QJsonObject> records;
        // A reply without "freezeList", or with something other than an array there, gives an
        // empty array and so an empty history. Elements that are not objects are skipped.
        const QJsonArray list =
            reply.result.toObject().value(QLatin1String("freezeList")).toArray();
        for (const QJsonValue &value : list)
            if (value.isObject())
                records.append(value.toObject());
        m_history = pd::freezeHistory(records, QDateTime::currentDateTime());
        m_historyError.reset();
    } else {
        // The list held so far stays; the error and its retry stand above it.
        m_historyError = reply;
    }
    refreshHistory();
}

QCoro::Task<> PaketDondurmaSub::dondur()
{
    if (isSaving())
        co_return;
    // The refusal is a translation key, and an empty one means the freeze may go ahead. It is
    // tested before the question, so nobody confirms a freeze that is then turned down.
    const QString refusal = pd::freezeRefusal(m_unlimited, m_start, m_end);
    if (!refusal.isEmpty()) {
        core::MessageDialog::show(QVariant(Lang::txt(refusal)));
        co_return;
    }
    const QString description =
        m_unlimited ? Lang::txt(QStringLiteral("paket_sinirsiz_dondurulacak"))
                    : QString(dondSubDay(m_start) + kDondSubDash + dondSubDay(m_end) +
                              QStringLiteral(" (") + QString::number(dondurulacakGun()) + u' ' +
                              Lang::txt(QStringLiteral("gun")) + u')');
    QPointer<PaketDondurmaSub> self(this);
    // Every call is made before its co_await: temporaries inside an awaited expression are not
    // destroyed reliably by the compiler we build with.
    widget::ConfirmOptions question;
    question.title = Lang::txt(QStringLiteral("paketi_dondur_onay"));
    question.description = description;
    auto asking = widget::Template::confirmDialog(this, {}, std::move(question));
    const bool confirmed = co_await std::move(asking);
    // The page may be gone or another change may have started while the question was open, so both
    // are tested again. The null test comes first because isSaving() needs a living page.
    if (!self || !confirmed || isSaving())
        co_return;

    // Both dates are filled in for an open-ended freeze too; the unlimited flag is what tells the
    // two kinds apart.
    PackageFreeze freeze;
    freeze.unlimited = m_unlimited;
    freeze.useCounter = m_useCounter;
    freeze.startDate = dondSubRequestText(m_start);
    freeze.expiryDate = dondSubRequestText(m_end);
    freeze.message = m_messageController->text().trimmed();
    // One text with the name of the operation and every value sent, so freezes that differ in any
    // value give different texts. The message stands last because it can contain line breaks
    // itself: the first five breaks always part the fixed fields, and all that follows is message.
    const QString sent = QStringList{QStringLiteral("paket-dondur"),
                                     freeze.unlimited ? QStringLiteral("1") : QStringLiteral("0"),
                                     freeze.useCounter ? QStringLiteral("1") : QStringLiteral("0"),
                                     freeze.startDate,
                                     freeze.expiryDate,
                                     freeze.message}
                             .join(u'\n');
    const QString id = userPackId();
    auto change = runChange(
        sent, [id, freeze](AbonelikApi &client) { return client.paketDondur(id, freeze); },
        QStringLiteral("dondurma_eklendi"));
    co_await std::move(change);
}

// Sends both rights together, even if just one was edited. There is no question first, and the
// page is not touched after the final co_await, so this one needs no QPointer.
QCoro::Task<> PaketDondurmaSub::haklariGuncelle()
{
    if (isSaving())
        co_return;
    // A right typed as "1.5" or "-0.5" is refused here: the server is told whole numbers only,
    // the numbers read rather than the texts typed.
    const pd::FreezeRightsInput input =
        pd::readFreezeRights(m_countController->text(), m_daysController->text());
    // When the input is refused, rights is empty and refusalKey names the message to show. The
    // typed texts stay in the fields.
    if (!input.rights) {
        core::MessageDialog::show(QVariant(Lang::txt(input.refusalKey)));
        co_return;
    }
    const QString count = QString::number(input.rights->count);
    const QString days = QString::number(input.rights->days);
    const QString id = userPackId();
    auto change = runChange(
        QStringLiteral("dondurma-hakki-guncelle\n%1\n%2").arg(count, days),
        [id, count, days](AbonelikApi &client) {
            return client.dondurmaHaklariGuncelle(id, count, days);
        },
        QStringLiteral("dondurma_sureleri_guncellendi"));
    co_await std::move(change);
}

// Ends the current freeze after a question marked as destructive. It follows the same pattern as
// dondur(): test for a running save, ask, then test the page, the answer and the save again before
// sending.
QCoro::Task<> PaketDondurmaSub::bozDondurma()
{
    if (isSaving())
        co_return;
    QPointer<PaketDondurmaSub> self(this);
    widget::ConfirmOptions question;
    question.title = Lang::txt(QStringLiteral("paket_dondurma_bozulacak"));
    question.description = Lang::txt(QStringLiteral("paket_dondurma_boz_aciklama"));
    question.destructive = true;
    auto asking = widget::Template::confirmDialog(this, {}, std::move(question));
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed || isSaving())
        co_return;
    const QString id = userPackId();
    auto change = runChange(
        QStringLiteral("paket-dondurma-boz"),
        [id](AbonelikApi &client) { return client.paketDondurmaBoz(id); },
        QStringLiteral("dondurma_bozuldu"));
    co_await std::move(change);
}

} // namespace abonelik

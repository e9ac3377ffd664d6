/*
 * Shows one invoice and, while it is a draft, lets the user edit its lines, choose its billing
 * party and start its sending. load fetches the record and fills the members, then buildContent
 * throws the cards away and builds them again from those members, so the widgets hold no lasting
 * state. Most edits go through change, which sends a request, reports success and calls load
 * again. Work that waits for the server or a confirmation runs in coroutines, which must check
 * that the page and its dialogs still exist after each wait.
 */
#include "module/muhasebe/view/page/fatura/fatura_goruntule.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "media/media_entry.h"
#include "module/finans/public/currency_symbols.h"
#include "module/muhasebe/constants/efatura_constants.h"
#include "module/muhasebe/model/exact_decimal.h"
#include "module/muhasebe/model/fatura_bilgi_rules.h"
#include "module/muhasebe/view/page/fatura/fatura_bilgi_form.h"
#include "module/stock/public/stock_units.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/layout/rebuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

using core::Lang;
using core::MessageDialog;
using core::MessageDialogType;

// The delegate's row height and the fixed height of the list in linesCard both come from this
// value; if they differed, rows would be cut off or leave a gap. Five lines give 5 × 56 + 2 = 282
// pixels, and 20 lines stop at 12 × 56 + 2 = 674.
constexpr int kRowHeight = 56;
// Width of one glyph's area at the end of a draft row. The two areas take 68 pixels, which paint
// subtracts from the text and actionRect uses for hit testing.
constexpr int kActionWidth = 34;

QString txt(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

// A number is printed without decimals or exponent, so an identity number stored as 12345678901
// keeps its digits. The number 0 gives "0", while an empty, missing or other value gives a dash.
QString orDash(const QJsonValue &value)
{
    const QString text =
        value.isDouble() ? QString::number(value.toDouble(), 'f', 0) : value.toString();
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// A missing or non-numeric value counts as 0, so the cards can calculate with incomplete records.
double number(const QJsonObject &record, const char *key)
{
    return record.value(QString::fromLatin1(key)).toDouble(0);
}

// An amount that can't be converted becomes zero money, the same as a missing one. Callers can't
// tell these cases apart.
core::Money kurus(const QJsonObject &record, const char *key)
{
    return core::Money::fromDouble(number(record, key)).value_or(core::Money{});
}

QString moneyIn(const QString &currency, core::Money amount)
{
    return finans::CurrencyEntity::withIcon(amount.toString(), currency);
}

// Hands back the frame and, through the out parameter, the layout to fill. The style is tied to
// the object name, so the border and background apply to the card and not to the labels and frames
// inside it.
QFrame *card(QWidget *parent, QVBoxLayout **layout)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("faturaCard"));
    frame->setStyleSheet(QStringLiteral(
        "QFrame#faturaCard { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }"));
    *layout = new QVBoxLayout(frame);
    (*layout)->setContentsMargins(14, 12, 14, 12);
    return frame;
}

// Word wrap is on for each label made here, which is why buildContent has to set a minimum size
// constraint on its grid.
QLabel *label(const QString &text, QWidget *parent, const QString &style = {})
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    return l;
}

// Missing parts are joined as empty texts, so an address with no data is three spaces and not an
// empty string. The caller therefore trims the result before testing it.
QString partyAddress(const QJsonObject &party)
{
    QStringList parts;
    for (const char *key :
         {"receiverStreet", "receiverBuildingNumber", "receiverDistrict", "receiverCity"})
        parts << party.value(QString::fromLatin1(key)).toString();
    return parts.join(u' ');
}

// The line entry: position, name, unit price × quantity and unit, total and VAT rate, and on a
// draft the edit and delete glyphs at the end.
class KalemDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

    // Works from the outer edges inwards: number circle at the start, glyphs at the end, then the
    // amount box, and the name box in what is left. For a left-to-right draft row 600 wide
    // starting at 0, the text runs from 44 to 525, the amount box takes 160 pixels from 365, and
    // the name ends at 357. Right-to-left mirrors these steps.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        const bool rtl = option.direction == Qt::RightToLeft;
        QRect r = option.rect.adjusted(6, 4, -6, -4);
        // The cast is unchecked, so this delegate may be set only on a view whose model is a
        // FaturaKalemModel itself. A proxy model in between would make it invalid.
        const auto *model = static_cast<const FaturaKalemModel *>(index.model());
        const int actions = model->isDraft() ? 2 * kActionWidth : 0;
        QRect circle(rtl ? r.right() - 28 : r.left(), r.center().y() - 14, 28, 28);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xEEEEEE));
        painter->drawEllipse(circle);
        painter->setPen(QColor(0x616161));
        painter->drawText(circle, Qt::AlignCenter,
                          index.data(FaturaKalemModel::PositionRole).toString());
        QRect text = r.adjusted(rtl ? actions : 38, 0, rtl ? -38 : -actions, 0);
        QFont bold = option.font;
        bold.setBold(true);
        // A third of the text width, capped at 180 pixels, so that a narrow page leaves most of
        // the row to the name.
        const int amountWidth = qMin(180, text.width() / 3);
        QRect amountBox =
            rtl ? QRect(text.left(), text.top(), amountWidth, text.height())
                : QRect(text.right() - amountWidth, text.top(), amountWidth, text.height());
        QRect nameBox = rtl ? text.adjusted(amountWidth + 8, 0, 0, 0)
                            : text.adjusted(0, 0, -amountWidth - 8, 0);
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft);
        const Qt::Alignment end = (rtl ? Qt::AlignLeft : Qt::AlignRight);
        painter->setFont(bold);
        painter->setPen(QColor(0x212121));
        painter->drawText(nameBox.adjusted(0, 0, 0, -nameBox.height() / 2), start | Qt::AlignBottom,
                          painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                            Qt::ElideRight, nameBox.width()));
        painter->drawText(amountBox.adjusted(0, 0, 0, -amountBox.height() / 2),
                          end | Qt::AlignBottom,
                          index.data(FaturaKalemModel::AmountRole).toString());
        painter->setFont(option.font);
        painter->setPen(QColor(0x757575));
        // The model returns two texts here: value(0) goes under the name and value(1) under the
        // amount. QStringList::value gives an empty text if one is missing.
        const QStringList detail = index.data(FaturaKalemModel::DetailRole).toStringList();
        painter->drawText(
            nameBox.adjusted(0, nameBox.height() / 2, 0, 0), start | Qt::AlignTop,
            painter->fontMetrics().elidedText(detail.value(0), Qt::ElideRight, nameBox.width()));
        painter->drawText(amountBox.adjusted(0, amountBox.height() / 2, 0, 0), end | Qt::AlignTop,
                          detail.value(1));
        // The glyphs are painted in the same rectangles that the click handler in linesCard tests,
        // so the two can't drift apart.
        if (actions) {
            const QRect edit = actionRect(option, 1);
            const QRect remove = actionRect(option, 0);
            painter->setPen(QColor(0x2196F3));
            painter->drawText(edit, Qt::AlignCenter, QStringLiteral("✎"));
            painter->setPen(QColor(0xF44336));
            painter->drawText(remove, Qt::AlignCenter, QStringLiteral("✕"));
        }
        painter->setPen(QColor(0xEEEEEE));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

    //! 0: delete (at the end), 1: edit (before it).
    static QRect actionRect(const QStyleOptionViewItem &option, int which)
    {
        const QRect r = option.rect;
        const bool rtl = option.direction == Qt::RightToLeft;
        // Counts from the end of the row. In a left-to-right row 600 wide, delete starts at 599 -
        // 34 = 565 and edit at 599 - 68 = 531. In a right-to-left row starting at 0, delete starts
        // at 0 and edit at 34.
        const int offset = (which + 1) * kActionWidth;
        return rtl ? QRect(r.left() + offset - kActionWidth, r.top(), kActionWidth, r.height())
                   : QRect(r.right() - offset, r.top(), kActionWidth, r.height());
    }
};

// Entries that aren't objects are dropped, and a missing key gives an empty list, so the cards can
// loop over the result without further checks.
QList<QJsonObject> objectsUnder(const QJsonObject &result, const char *key)
{
    QList<QJsonObject> list;
    for (const QJsonValue &v : result.value(QString::fromLatin1(key)).toArray())
        if (v.isObject())
            list.append(v.toObject());
    return list;
}

} // namespace

// ---- the lines --------------------------------------------------------------------------------

void FaturaKalemModel::setLines(QList<QJsonObject> lines, QString currencyCode, bool draft)
{
    // The lines, the currency and the draft flag change together inside one reset, so a view never
    // paints new lines with the old currency.
    beginResetModel();
    m_lines = std::move(lines);
    m_currency = std::move(currencyCode);
    m_draft = draft;
    endResetModel();
}

int FaturaKalemModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a line, and lines have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant FaturaKalemModel::data(const QModelIndex &index, int role) const
{
    // A stale index, for example one kept from a longer list, gets an empty value instead of
    // reading past the end.
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const QJsonObject &line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return orDash(line.value(QStringLiteral("itemName")));
    case PositionRole:
        // Positions are shown from 1, while rows count from 0.
        return index.row() + 1;
    case AmountRole:
        return moneyIn(m_currency, kurus(line, "total"));
    case DetailRole: {
        // The quantity goes through Fixed4 and is written with two decimals; a value that can't be
        // converted shows as zero.
        const QString quantity =
            Fixed4::fromDouble(number(line, "quantity")).value_or(Fixed4{}).toTurkish(2);
        return QStringList{
            moneyIn(m_currency, kurus(line, "unitPrice")) + QStringLiteral(" × ") + quantity +
                u' ' +
                stock::UnitEntity::getName(line.value(QStringLiteral("unitCode")).toString()),
            QStringLiteral("KDV %") + QString::number(number(line, "taxRate"), 'f', 0)};
    }
    case RecordRole:
        return line;
    default:
        return {};
    }
}

// ---- the page ---------------------------------------------------------------------------------

FaturaGoruntule::FaturaGoruntule(QString objectId, DetailCall detail, QWidget *parent)
    : QWidget(parent)
    , m_objectId(std::move(objectId))
    , m_confirm([](QWidget *context, QString title) {
        // The default confirmation is the shared dialog. The delete and send paths all ask through
        // m_confirm and pass the widget it should belong to.
        return widget::Template::confirmDialog(context, {}, {.title = title});
    })
    , m_detail(std::move(detail))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page order matters because load switches by index: 0 is loading, 1 is not found and 2 is
    // the invoice.
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);
    auto *loading = label(txt("yukleniyor"), m_stack);
    loading->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(loading);

    auto *notFound = new QWidget(m_stack);
    notFound->setObjectName(QStringLiteral("faturaBulunamadi"));
    auto *nf = new QVBoxLayout(notFound);
    nf->addStretch();
    auto *icon =
        label(QStringLiteral("⚠"), notFound, QStringLiteral("color: #F44336; font-size: 48px;"));
    icon->setAlignment(Qt::AlignCenter);
    nf->addWidget(icon);
    auto *nfText = label(txt("fatura_bulunamadi"), notFound);
    nfText->setAlignment(Qt::AlignCenter);
    nf->addWidget(nfText);
    auto *back = new QPushButton(QStringLiteral("← ") + txt("geri_don"), notFound);
    connect(back, &QPushButton::clicked, this, &FaturaGoruntule::closeRequested);
    nf->addWidget(back, 0, Qt::AlignCenter);
    nf->addStretch();
    m_stack->addWidget(notFound);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // This widget stays for the life of the page. buildContent empties and refills it, so nothing
    // outside may keep pointers to its children.
    m_content = new QWidget(scroll);
    m_content->setObjectName(QStringLiteral("faturaIcerik"));
    scroll->setWidget(m_content);
    m_stack->addWidget(scroll);

    // The model belongs to the page and not to the list, so it outlives the list views that
    // buildContent creates anew.
    m_lineModel = new FaturaKalemModel(this);
    // Comes last because load uses the stack and its three pages.
    load();
}

QString FaturaGoruntule::money(double amount) const
{
    return moneyIn(m_fatura.value(QStringLiteral("currencyCode")).toString(),
                   core::Money::fromDouble(amount).value_or(core::Money{}));
}

// The send button exists only while sendingCard has built one, hence the null check. Being idle is
// not enough to enable it again: the party check must have no failures either, the same condition
// that sendingCard applies.
void FaturaGoruntule::setBusy(bool busy)
{
    m_busy = busy;
    if (m_sendButton)
        m_sendButton->setEnabled(!busy && !m_partyCheck.size());
}

// Loads the invoice and rebuilds the page. The loading page is shown only while no invoice is on
// screen, so a reload after an edit keeps the old content visible until the answer arrives.
QCoro::Task<> FaturaGoruntule::load()
{
    if (m_view != View::Invoice)
        m_stack->setCurrentIndex(0);
    // Each load takes a new number, and an answer counts only if its number is still the latest.
    // Two quick reloads therefore can't end with the older data on screen.
    const quint64 request = m_loads.next();
    FaturaApi *api = &m_api;
    const QString id = m_objectId;
    const DetailCall detail = m_detail;
    // The injected detail call is used when one was given, otherwise the API's own. The lambda
    // holds copies of the identifier and of the call, so it reads nothing through the page while
    // it waits.
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [api, id, detail] {
            return detail ? detail(id) : api->faturaDetay(id);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // Checked before anything else, because members may be written only for the latest request. An
    // outdated answer also emits no signal.
    if (!outcome.latest)
        co_return;
    const QJsonObject result = outcome.result.result.toObject();
    // A success without an invoice record is as good as no invoice.
    const bool hasInvoice =
        outcome.ok() && result.value(QStringLiteral("fatura")).isObject() &&
        result.value(QStringLiteral("fatura")).toObject().contains(QStringLiteral("__className"));
    // A failed call shows its message; a success without an invoice shows none. If an invoice was
    // already loaded it stays on screen, otherwise the not-found page appears. The signal loaded
    // is emitted in these cases too, so it means finished, not successful.
    if (!hasInvoice) {
        if (!outcome.ok())
            MessageDialog::show(outcome.failureText(txt("islem_basarisiz_oldu")));
        if (m_view != View::Invoice) {
            m_view = View::NotFound;
            m_stack->setCurrentIndex(1);
        } else {
            m_stack->setCurrentIndex(2);
        }
        emit loaded();
        co_return;
    }
    m_fatura = result.value(QStringLiteral("fatura")).toObject();
    m_lines = objectsUnder(result, "items");
    m_parties = objectsUnder(result, "faturaBilgileri");
    m_missing = objectsUnder(result, "eksikKalemler");
    m_customer =
        result.value(QStringLiteral("customer")).isObject()
            ? std::optional<QJsonObject>(result.value(QStringLiteral("customer")).toObject())
            : std::nullopt;
    // The key eFaturaStatus occurs at two levels. Here, beside the invoice, it is a boolean that
    // says whether sending is offered; inside the invoice it is a number, which statusCard reads.
    m_eFaturaActive = result.value(QStringLiteral("eFaturaStatus")).toBool(false);
    m_draft = m_fatura.value(QStringLiteral("status")).toString() == QLatin1String("draft");
    const QString partyId = m_fatura.value(QStringLiteral("faturaBilgisiId")).toString();
    // The first party is the fallback and a matching identifier replaces it: with parties A, B and
    // C, the identifier of B selects B and an unknown one selects A. With no identifier or no
    // parties, the earlier selection is left as it was.
    if (!partyId.isEmpty() && !m_parties.isEmpty()) {
        m_selectedParty = m_parties.first();
        for (const QJsonObject &party : m_parties)
            if (party.value(QStringLiteral("objectId")).toString() == partyId)
                m_selectedParty = party;
    }
    // The ticks and the edited row refer to the previous lists. After a reload the same index
    // could mean another line, so an open edit ends here.
    m_missingSelected.clear();
    m_editing = -1;
    // Must run after the party has been selected and before buildContent, because headerCard lists
    // the failures and sendingCard disables the button when there are some. No customer counts as
    // not a company.
    m_partyCheck = validateCustomerData(
        m_fatura.value(QStringLiteral("documentType")).toString(), m_selectedParty,
        m_customer ? m_customer->value(QStringLiteral("isCompany")).toBool(false) : false);
    m_view = View::Invoice;
    buildContent();
    m_stack->setCurrentIndex(2);
    emit loaded();
}

// Rebuilds the cards from the members without asking the server. Texts typed into the edit panel
// or the missing-line amounts are lost, while the ticks survive in m_missingSelected.
void FaturaGoruntule::buildContent()
{
    widget::clearChildren(m_content);
    // clearChildren removes the widgets these members pointed to. They are reset at once because
    // setBusy and saveEdit test them for null, and the cards set them again only if they build
    // such a widget.
    m_lineList = nullptr;
    m_editAmount = nullptr;
    m_editQuantity = nullptr;
    m_sendButton = nullptr;
    m_missingFields.clear();
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(12, 12, 12, 12);
    // Wrapped labels under-report their height; the page scrolls rather than squeezing cards.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setSpacing(12);
    auto *first = new QVBoxLayout;
    first->addWidget(headerCard());
    first->addWidget(linesCard());
    first->addWidget(totalsCard());
    first->addStretch();
    auto *second = new QVBoxLayout;
    second->addWidget(statusCard());
    // Sending and missing lines are offered for drafts only. sendingCard returns null for document
    // types that aren't sent, so its result is tested before use.
    if (m_draft) {
        if (QWidget *sending = sendingCard())
            second->addWidget(sending);
        if (!m_missing.isEmpty())
            second->addWidget(missingCard());
    }
    second->addStretch();
    // The width is measured when the content is built. From 992 pixels on, the cards stand in two
    // columns sharing the width 8 to 4, that is two thirds and one third; below that the second
    // column goes underneath.
    const bool wide = width() >= 992;
    grid->addLayout(first, 0, 0);
    grid->addLayout(second, wide ? 0 : 1, wide ? 1 : 0);
    if (wide) {
        grid->setColumnStretch(0, 8);
        grid->setColumnStretch(1, 4);
    }
}

// Paper and retail invoices end after the date line, as they show no billing party. A draft gets
// the party box with its buttons and check failures; a finished invoice shows the party as plain
// text, if it has one.
QWidget *FaturaGoruntule::headerCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(m_content, &layout);
    const QString type = m_fatura.value(QStringLiteral("documentType")).toString();
    const bool archive = type == QLatin1String("eArchive");
    const bool plain = type == QLatin1String("paper") || type == QLatin1String("retail");
    auto *title = new QHBoxLayout;
    title->addWidget(label(archive ? QStringLiteral("🗄") : QStringLiteral("🧾"), frame,
                           archive ? QStringLiteral("color: #9C27B0; font-size: 20px;")
                                   : QStringLiteral("color: #2196F3; font-size: 20px;")));
    // The draft text stands in when eInvoiceNumber is missing or not a string. A present but empty
    // string is shown as it is.
    const QString number =
        plain ? m_fatura.value(QStringLiteral("faturaNo")).toString()
              : m_fatura.value(QStringLiteral("eInvoiceNumber")).toString(txt("taslak"));
    title->addWidget(label(number, frame, QStringLiteral("font-weight: bold; font-size: 16px;")),
                     1);
    title->addWidget(
        label(type, frame,
              QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 2px 8px;")
                  .arg(archive ? QStringLiteral("#9C27B0") : QStringLiteral("#2196F3"))));
    layout->addLayout(title);
    // The time is converted to local time before the day is taken, so 2024-01-31T22:30:00.000Z
    // shows as 01.02.2024 at UTC+3. An unreadable date leaves the place after the colon empty.
    const QDateTime date = QDateTime::fromString(
        m_fatura.value(QStringLiteral("invoiceDate")).toString(), Qt::ISODateWithMs);
    auto *info = new QHBoxLayout;
    info->addWidget(
        label(txt("tarih") + QStringLiteral(": ") +
                  (date.isValid() ? date.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"))
                                  : QString()),
              frame, QStringLiteral("color: #757575;")));
    // Only "in" is shown as a purchase; another value, or none, is shown as a sale.
    info->addWidget(
        label(Lang::txt(QStringLiteral("yön")) + QStringLiteral(": ") +
                  txt(m_fatura.value(QStringLiteral("direction")).toString() == QLatin1String("in")
                          ? "alis"
                          : "satis"),
              frame, QStringLiteral("color: #757575;")));
    layout->addLayout(info);
    if (plain)
        return frame;
    if (m_draft) {
        auto *row = new QHBoxLayout;
        row->addWidget(label(QStringLiteral("👤 ") + txt("fatura_bilgisi"), frame,
                             QStringLiteral("font-weight: bold;")),
                       1);
        auto *add = new QPushButton(QStringLiteral("+"), frame);
        add->setObjectName(QStringLiteral("faturaBilgisiEkle"));
        add->setToolTip(txt("yeni_ekle"));
        connect(add, &QPushButton::clicked, this, [this] { openPartyForm(std::nullopt); });
        row->addWidget(add);
        if (m_selectedParty) {
            auto *edit = new QPushButton(QStringLiteral("✎"), frame);
            edit->setToolTip(txt("duzenle"));
            connect(edit, &QPushButton::clicked, this, [this] { openPartyForm(m_selectedParty); });
            row->addWidget(edit);
        }
        layout->addLayout(row);
        auto *box = new QPushButton(frame);
        box->setObjectName(QStringLiteral("faturaBilgisiKutusu"));
        if (m_selectedParty)
            box->setText(orDash(m_selectedParty->value(QStringLiteral("name"))) + u'\n' +
                         orDash(m_selectedParty->value(QStringLiteral("alias"))) + u'\n' +
                         orDash(m_selectedParty->value(QStringLiteral("identificationNumber"))) +
                         QStringLiteral("   ›"));
        else
            box->setText(txt("lutfen_fatura_bilgisi_secin") + QStringLiteral("   ›"));
        box->setStyleSheet(
            m_selectedParty
                ? QStringLiteral("QPushButton { text-align: left; padding: 8px; border: 1px solid "
                                 "#2196F3; background: #E3F2FD; border-radius: 6px; }")
                : QStringLiteral(
                      "QPushButton { text-align: left; padding: 8px; color: #F44336; border: 1px "
                      "solid #F44336; background: #FFEBEE; border-radius: 6px; }"));
        // With no stored party there is nothing to choose from, so the box explains that and opens
        // the form for a new one.
        connect(box, &QPushButton::clicked, this, [this] {
            if (m_parties.isEmpty()) {
                MessageDialog::show(txt("kayitli_fatura_bilgisi_yok"));
                openPartyForm(std::nullopt);
            } else {
                openPartyChooser();
            }
        });
        layout->addWidget(box);
        // The failures come from the last load, so they describe the party as it was then. The key
        // in the object name makes each failure findable.
        for (const auto &[key, message] : m_partyCheck) {
            auto *failure = label(QStringLiteral("• ") + Lang::txt(message), frame,
                                  QStringLiteral("color: #F44336;"));
            failure->setObjectName(QStringLiteral("partyCheck_") + key);
            layout->addWidget(failure);
        }
    } else if (m_selectedParty) {
        layout->addWidget(
            label(txt("fatura_bilgisi"), frame, QStringLiteral("font-weight: bold;")));
        const QJsonObject &p = *m_selectedParty;
        layout->addWidget(label(orDash(p.value(QStringLiteral("name"))), frame,
                                QStringLiteral("font-weight: bold;")));
        // The address is tested after trimming, because an address without data consists of spaces
        // and would otherwise not become a dash.
        const QList<QPair<const char *, QString>> rows{
            {"alias", orDash(p.value(QStringLiteral("alias")))},
            {"tc_vkn", orDash(p.value(QStringLiteral("identificationNumber")))},
            {"email", orDash(p.value(QStringLiteral("receiverEmail")))},
            {"telefon", orDash(p.value(QStringLiteral("receiverPhoneNumber")))},
            {"adres", partyAddress(p).trimmed().isEmpty() ? QStringLiteral("-") : partyAddress(p)}};
        for (const auto &[key, value] : rows)
            layout->addWidget(label(txt(key) + QStringLiteral(": ") + value, frame,
                                    QStringLiteral("color: #616161;")));
    }
    return frame;
}

QWidget *FaturaGoruntule::linesCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(m_content, &layout);
    const QString type = m_fatura.value(QStringLiteral("documentType")).toString();
    auto *title = new QHBoxLayout;
    title->addWidget(label(txt("fatura_kalemleri"), frame, QStringLiteral("font-weight: bold;")),
                     1);
    if (m_draft && type != QLatin1String("paper") && type != QLatin1String("retail"))
        title->addWidget(label(txt("taslak") + QStringLiteral(" - ") + txt("duzenlenebilir"), frame,
                               QStringLiteral("color: #FF9800;")));
    layout->addLayout(title);
    // Returns before the list is created, so m_lineList stays null for an invoice without lines.
    if (m_lines.isEmpty()) {
        auto *none = label(txt("kalem_bulunamadi"), frame);
        none->setAlignment(Qt::AlignCenter);
        layout->addWidget(none);
        return frame;
    }
    m_lineModel->setLines(m_lines, m_fatura.value(QStringLiteral("currencyCode")).toString(),
                          m_draft);
    m_lineList = new QListView(frame);
    m_lineList->setObjectName(QStringLiteral("faturaKalemleri"));
    m_lineList->setModel(m_lineModel);
    m_lineList->setItemDelegate(new KalemDelegate(m_lineList));
    m_lineList->setUniformItemSizes(true);
    m_lineList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Up to 12 lines fit the fixed height below, so the list needs its own scroll bar only from
    // the thirteenth on.
    m_lineList->setVerticalScrollBarPolicy(m_lines.size() > 12 ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    m_lineList->setFrameShape(QFrame::NoFrame);
    m_lineList->setSelectionMode(QAbstractItemView::NoSelection);
    // The page scrolls, not the list: it is as tall as its rows, up to a screenful.
    m_lineList->setFixedHeight(int(qMin<qsizetype>(m_lines.size(), 12)) * kRowHeight + 2);
    // The signal names the row but not the place within it, so the cursor position is compared
    // with the glyph rectangles. A click elsewhere in the row does nothing.
    connect(m_lineList, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (!m_draft)
            return;
        // Only the rectangle and the direction are filled in, as actionRect reads nothing else.
        // Both must match what paint was given, or the clickable areas would shift away from the
        // glyphs.
        QStyleOptionViewItem option;
        option.rect = m_lineList->visualRect(index);
        option.direction = m_lineList->layoutDirection();
        const QPoint at = m_lineList->viewport()->mapFromGlobal(QCursor::pos());
        if (KalemDelegate::actionRect(option, 0).contains(at))
            deleteLine(index.row());
        else if (KalemDelegate::actionRect(option, 1).contains(at))
            startEdit(index.row());
    });
    layout->addWidget(m_lineList);
    // The panel goes below the list instead of into the row, so the row height stays uniform.
    if (m_editing >= 0)
        layout->addWidget(editPanel());
    return frame;
}

// Builds the editor for the line at m_editing. The fields are kept in m_editAmount and
// m_editQuantity, from which saveEdit reads the typed texts.
QWidget *FaturaGoruntule::editPanel()
{
    const QJsonObject line = m_lines.value(m_editing);
    // The line's own total is available again when it is edited, so it is added to kalanTutar: a
    // total of 100.00 and a kalanTutar of 50.00 allow up to 150.00. saveEdit calculates the same
    // limit.
    const core::Money maximum = kurus(line, "total") + kurus(line, "kalanTutar");
    auto *panel = new QFrame(m_content);
    panel->setObjectName(QStringLiteral("kalemDuzenle"));
    panel->setStyleSheet(
        QStringLiteral("QFrame#kalemDuzenle { border: 2px solid #2196F3; border-radius: 6px; }"));
    auto *grid = new QGridLayout(panel);
    grid->addWidget(label(QString::number(m_editing + 1) + QStringLiteral(". ") +
                              orDash(line.value(QStringLiteral("itemName"))),
                          panel, QStringLiteral("font-weight: bold;")),
                    0, 0, 1, 3);
    auto *close = new QPushButton(QStringLiteral("✕"), panel);
    close->setToolTip(txt("iptal"));
    close->setFixedWidth(32);
    connect(close, &QPushButton::clicked, this, &FaturaGoruntule::cancelEdit);
    grid->addWidget(close, 0, 3, Qt::AlignRight);
    const QString currency = m_fatura.value(QStringLiteral("currencyCode")).toString();
    m_editAmount = new QLineEdit(kurus(line, "total").toString(), panel);
    m_editAmount->setObjectName(QStringLiteral("tutar"));
    m_editAmount->setPlaceholderText(maximum.toString());
    m_editQuantity = new QLineEdit(
        Fixed4::fromDouble(number(line, "quantity")).value_or(Fixed4{}).toTurkish(2), panel);
    m_editQuantity->setObjectName(QStringLiteral("miktar"));
    grid->addWidget(label(txt("tutar") + QStringLiteral(" (") +
                              finans::CurrencyEntity::getIcon(currency) + u')',
                          panel),
                    1, 0);
    grid->addWidget(m_editAmount, 1, 1);
    grid->addWidget(label(txt("miktar"), panel), 1, 2);
    grid->addWidget(m_editQuantity, 1, 3);
    grid->addWidget(
        label(txt("kdv") + QStringLiteral(": %") + QString::number(number(line, "taxRate"), 'f', 0),
              panel),
        2, 0);
    grid->addWidget(
        label(txt("maksimum_tutar") + QStringLiteral(": ") + moneyIn(currency, maximum), panel), 2,
        1, 1, 2);
    auto *save = new QPushButton(QStringLiteral("💾 ") + txt("kaydet"), panel);
    save->setObjectName(QStringLiteral("kalemKaydet"));
    save->setStyleSheet(QStringLiteral("QPushButton { background: #4CAF50; color: white; padding: "
                                       "6px 12px; border-radius: 4px; }"));
    connect(save, &QPushButton::clicked, this, [this] { saveEdit(); });
    grid->addWidget(save, 2, 3);
    // Lowers a too large amount to the maximum while typing. Text that can't be read as money yet
    // is left alone, so half-typed input isn't disturbed. setText doesn't emit textEdited, so the
    // correction can't trigger itself.
    connect(m_editAmount, &QLineEdit::textEdited, this, [this, maximum](const QString &text) {
        const std::optional<core::Money> typed = core::Money::parse(text.trimmed()).value;
        if (typed && *typed > maximum) {
            m_editAmount->setText(maximum.toString());
            MessageDialog::show(txt("kalan_tutardan_fazla_olamaz"));
        }
    });
    return panel;
}

// Ignores rows outside the list and invoices that aren't drafts. Starting on another row replaces
// the open panel, since there is only one m_editing.
void FaturaGoruntule::startEdit(int row)
{
    if (!m_draft || row < 0 || row >= m_lines.size())
        return;
    m_editing = row;
    buildContent();
}

void FaturaGoruntule::cancelEdit()
{
    m_editing = -1;
    buildContent();
}

QCoro::Task<> FaturaGoruntule::saveEdit()
{
    // Without an open edit there is no panel and m_editAmount is null, so there is nothing to
    // read.
    if (m_editing < 0 || !m_editAmount)
        co_return;
    const QJsonObject line = m_lines.value(m_editing);
    const std::optional<core::Money> amount =
        core::Money::parse(m_editAmount->text().trimmed()).value;
    const std::optional<Fixed4> quantity = Fixed4::parse(m_editQuantity->text().trimmed());
    const core::Money maximum = kurus(line, "total") + kurus(line, "kalanTutar");
    // Unreadable and non-positive input get the same message. This test comes first because the
    // comparison below dereferences the amount.
    if (!amount || *amount <= core::Money{} || !quantity || *quantity <= Fixed4{}) {
        MessageDialog::show(txt("tutar_ve_miktar_sifirdan_buyuk_olmali"));
        co_return;
    }
    // The final test of the limit. The correction while typing reacts to the user's edits only, so
    // the value is checked again before it is sent.
    if (*amount > maximum) {
        MessageDialog::show(txt("kalan_tutardan_fazla_olamaz"));
        co_return;
    }
    FaturaApi *api = &m_api;
    const QString id = line.value(QStringLiteral("objectId")).toString();
    // The request takes the quantity as a double and the amount as whole kuruş, so 150.00 is sent
    // as 15000.
    const double q = quantity->toDouble();
    const qint64 k = amount->kurus();
    // A successful save reloads, which ends the edit; a refusal keeps the typed texts.
    QCoro::Task<bool> changing =
        change([api, id, q, k] { return api->faturaKalemGuncelle(id, q, k); }, "kalem_guncellendi");
    co_await std::move(changing);
}

QCoro::Task<> FaturaGoruntule::deleteLine(int row)
{
    if (!m_draft || row < 0 || row >= m_lines.size())
        co_return;
    // The last line can't be deleted, since that would leave an empty invoice; the user is told to
    // cancel the invoice instead. This is tested before the confirmation, so no pointless question
    // is asked.
    if (m_lines.size() == 1) {
        MessageDialog::show(txt("faturayi_iptal_edin"));
        co_return;
    }
    // The page can be closed while the question is open, so it is tracked by a guarded pointer and
    // checked before a member is used again.
    QPointer<FaturaGoruntule> self(this);
    const bool confirmed = co_await m_confirm(this, QString());
    if (!self || !confirmed)
        co_return;
    FaturaApi *api = &m_api;
    const QString id = m_lines.value(row).value(QStringLiteral("objectId")).toString();
    QCoro::Task<bool> changing =
        change([api, id] { return api->faturaKalemSil(id); }, "kalem_silindi");
    co_await std::move(changing);
}

QCoro::Task<> FaturaGoruntule::deleteInvoice()
{
    QPointer<FaturaGoruntule> self(this);
    const bool confirmed = co_await m_confirm(this, QString());
    if (!self || !confirmed)
        co_return;
    FaturaApi *api = &m_api;
    const QString id = m_objectId;
    // The page closes once the invoice is gone: busy until then.
    QCoro::Task<std::optional<core::RestResult>> deleting =
        core::awaitedSave(this, {.set = [this](bool on) { setBusy(on); }, .keepOnSuccess = true},
                          [api, id] { return api->faturaSil(id); });
    // No result means the deletion did not succeed, so the page stays open and no success message
    // is shown.
    if (!(co_await std::move(deleting)) || !self)
        co_return;
    MessageDialog::show(txt("fatura_silindi"), MessageDialogType::success);
    emit closeRequested();
}

QWidget *FaturaGoruntule::totalsCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(m_content, &layout);
    core::Money subtotal;
    core::Money vat;
    for (const QJsonObject &line : m_lines) {
        const Fixed4 price = Fixed4::fromDouble(number(line, "unitPrice")).value_or(Fixed4{});
        const Fixed4 quantity = Fixed4::fromDouble(number(line, "quantity")).value_or(Fixed4{});
        // Both factors count ten-thousandths, so the product counts hundred-millionths, and
        // dividing by 1000000 gives kuruş: 12.50 × 2 is 125000 × 20000 / 1000000 = 2500, or 25.00.
        // The 128-bit product is needed because 100000 × 1000000 already makes 10^19, beyond a
        // 64-bit integer. Each line is rounded before it is added.
        subtotal += core::Money::fromKurus(
            roundedQuotient(__int128(price.units()) * quantity.units(), 1000000));
        // The VAT is the sum of the stored taxAmount values; it isn't calculated from the rates.
        vat += kurus(line, "taxAmount");
    }
    const QString currency = m_fatura.value(QStringLiteral("currencyCode")).toString();
    const auto row = [&](const char *key, core::Money amount, bool grand) {
        auto *h = new QHBoxLayout;
        h->addWidget(label(txt(key), frame, grand ? QStringLiteral("font-size: 16px;") : QString()),
                     1);
        auto *value =
            label(moneyIn(currency, amount), frame,
                  grand ? QStringLiteral("font-size: 16px; font-weight: bold; color: #2196F3;")
                        : QString());
        // The key doubles as object name, so each of the three amounts can be found by it.
        value->setObjectName(QString::fromLatin1(key));
        h->addWidget(value);
        layout->addLayout(h);
    };
    row("ara_toplam", subtotal, false);
    row("kdv_toplam", vat, false);
    auto *line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    // The grand total is the invoice's own faturaToplami and not the sum of the two rows above, so
    // rounding of the lines can't change it.
    row("genel_toplam", kurus(m_fatura, "faturaToplami"), true);
    return frame;
}

QWidget *FaturaGoruntule::statusCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(m_content, &layout);
    const QString type = m_fatura.value(QStringLiteral("documentType")).toString();
    const QJsonValue codeValue = m_fatura.value(QStringLiteral("eFaturaStatus"));
    // A missing code stays empty instead of becoming 0, so the label and the colour can treat "no
    // status yet" apart from a status numbered 0.
    const EFaturaConstants::Code code =
        codeValue.isDouble() ? EFaturaConstants::Code(codeValue.toInt()) : std::nullopt;
    const QColor colour = EFaturaConstants::gidenStatusColor(type, code);
    QString text = EFaturaConstants::gidenStatusLabel(type, code);
    // Paper and retail invoices have no sending status, so the label just chosen is replaced by
    // the kind of document.
    if (type == QLatin1String("paper"))
        text = txt("kagit_fatura");
    else if (type == QLatin1String("retail"))
        text = txt("fis");
    auto *status =
        label(text, frame,
              QStringLiteral("color: %1; font-weight: bold; font-size: 15px;").arg(colour.name()));
    status->setObjectName(QStringLiteral("faturaDurumu"));
    status->setAlignment(Qt::AlignCenter);
    layout->addWidget(status);
    // A draft can be deleted but has no PDF button; for other invoices it is the other way round.
    if (!m_draft) {
        auto *pdf = new QPushButton(txt("pdf_goruntule"), frame);
        pdf->setObjectName(QStringLiteral("pdfGoruntule"));
        connect(pdf, &QPushButton::clicked, this, [this] { openPdf(); });
        layout->addWidget(pdf);
    } else {
        auto *remove = new QPushButton(txt("faturayi_sil"), frame);
        remove->setObjectName(QStringLiteral("faturayiSil"));
        remove->setStyleSheet(QStringLiteral("QPushButton { background: #F44336; color: white; "
                                             "padding: 8px; border-radius: 4px; }"));
        connect(remove, &QPushButton::clicked, this, [this] { deleteInvoice(); });
        layout->addWidget(remove);
    }
    return frame;
}

QWidget *FaturaGoruntule::sendingCard()
{
    const QString type = m_fatura.value(QStringLiteral("documentType")).toString();
    // Other document types are not sent, and the null result tells buildContent to leave the card
    // out.
    if (type != QLatin1String("eInvoice") && type != QLatin1String("eArchive"))
        return nullptr;
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(m_content, &layout);
    // Returns before the button is created, so m_sendButton stays null and setBusy skips it.
    if (!m_eFaturaActive) {
        auto *warning = label(QStringLiteral("⚠ ") + txt("e_fatura_sistemi_aktif_degil"), frame,
                              QStringLiteral("color: #F44336; font-weight: bold;"));
        warning->setAlignment(Qt::AlignCenter);
        layout->addWidget(warning);
        return frame;
    }
    auto *ready = label(txt("fatura_gonderime_hazir"), frame, QStringLiteral("font-weight: bold;"));
    ready->setAlignment(Qt::AlignCenter);
    layout->addWidget(ready);
    auto *hint = label(txt("gib_gonderim_aciklama"), frame,
                       QStringLiteral("color: #757575; font-size: 11px;"));
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    m_sendButton = new QPushButton(QStringLiteral("☁ ") + txt("gib_gonderimini_baslat"), frame);
    m_sendButton->setObjectName(QStringLiteral("gibGonderimBaslat"));
    m_sendButton->setStyleSheet(
        QStringLiteral("QPushButton { background: #795548; color: white; padding: 8px; "
                       "border-radius: 4px; } QPushButton:disabled { background: #BCAAA4; }"));
    // A party that fails the check blocks the sending until it is corrected.
    m_sendButton->setEnabled(m_partyCheck.isEmpty() && !m_busy);
    connect(m_sendButton, &QPushButton::clicked, this, [this] { openSending(); });
    layout->addWidget(m_sendButton);
    return frame;
}

// Builds the sending dialog and starts its preparation request. The dialog opens on its progress
// page with the send button disabled, and the form appears once the answer is in. The dialog is
// returned while that request may still be running.
QDialog *FaturaGoruntule::openSending()
{
    const bool archive =
        m_fatura.value(QStringLiteral("documentType")).toString() == QLatin1String("eArchive");
    // A single line with a rate of exactly 0 makes the exemption reason mandatory. A missing rate
    // is not a number and doesn't count as 0.
    bool zeroVat = false;
    for (const QJsonObject &line : m_lines) {
        const QJsonValue rate = line.value(QStringLiteral("taxRate"));
        if (rate.isDouble() && rate.toDouble() == 0.0) {
            zeroVat = true;
            break;
        }
    }
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("gibGonderim"));
    // The dialog deletes itself on closing, so code that runs after a wait holds it and its
    // children through QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(txt(archive ? "e_arsiv_gib_gonderimi" : "gib_gonderimi"));
    auto *layout = new QVBoxLayout(dialog);
    auto *stack = new QStackedWidget(dialog);
    stack->setObjectName(QStringLiteral("gonderimGovde"));
    layout->addWidget(stack);
    auto *body = new QWidget(stack);
    auto *column = new QVBoxLayout(body);
    column->addWidget(label(txt("senaryo"), body, QStringLiteral("font-weight: bold;")));
    auto *ticari = new QCheckBox(txt("ticari_e_fatura"), body);
    ticari->setObjectName(QStringLiteral("ticari"));
    auto *temel = new QCheckBox(txt("temel_e_fatura"), body);
    temel->setObjectName(QStringLiteral("temel"));
    ticari->setChecked(true);
    column->addWidget(ticari);
    column->addWidget(temel);
    auto *alert = label(
        QStringLiteral("Ticari olarak gönderdiğiniz e-Fatura'ya müşterinizden kabul veya red "
                       "mesajı alabilirsiniz"),
        body,
        QStringLiteral("background: #FFF3E0; color: #E65100; padding: 8px; border-radius: 6px;"));
    alert->setObjectName(QStringLiteral("senaryoUyari"));
    column->addWidget(alert);
    // The two boxes act as one choice: setting both from one flag keeps exactly one ticked, even
    // when the user clicks the ticked one. The text below them follows the choice.
    const auto setProfile = [ticari, temel, alert](bool commercial) {
        ticari->setChecked(commercial);
        temel->setChecked(!commercial);
        alert->setText(commercial
                           ? QStringLiteral("Ticari olarak gönderdiğiniz e-Fatura'ya müşterinizden "
                                            "kabul veya red mesajı alabilirsiniz")
                           : QStringLiteral("Temel e-Fatura müşteriniz tarafından reddedilemez."));
    };
    // Connected to clicked and not to toggled, as setProfile changes both boxes itself and toggled
    // would call it again.
    connect(ticari, &QCheckBox::clicked, dialog, [setProfile] { setProfile(true); });
    connect(temel, &QCheckBox::clicked, dialog, [setProfile] { setProfile(false); });
    QComboBox *reasons = nullptr;
    if (zeroVat) {
        column->addWidget(label(txt("istisna") + QStringLiteral("* "), body,
                                QStringLiteral("font-weight: bold;")));
        reasons = new QComboBox(body);
        reasons->setObjectName(QStringLiteral("istisnalar"));
        // The first entry carries an empty code, which the send handler takes as nothing chosen.
        reasons->addItem(txt("secilmedi"), QString());
        column->addWidget(reasons);
    }
    stack->addWidget(body);
    auto *progress = label(txt("yukleniyor"), stack);
    progress->setAlignment(Qt::AlignCenter);
    stack->addWidget(progress);
    auto *sendButton = new QPushButton(txt("gonder"), dialog);
    sendButton->setObjectName(QStringLiteral("gonder"));
    sendButton->setStyleSheet(
        QStringLiteral("QPushButton { background: #F44336; color: white; padding: 8px 24px; "
                       "border-radius: 4px; } QPushButton:disabled { background: #EF9A9A; }"));
    layout->addWidget(sendButton, 0, Qt::AlignCenter);
    // Turns the form into a selection: the commercial box gives profile "1" and the basic one "0",
    // and an invoice with a zero-rate line gets type "3" instead of "1".
    connect(sendButton, &QPushButton::clicked, dialog,
            [this, dialog, ticari, reasons, archive, zeroVat] {
                GonderimSecimi secim;
                secim.invoiceProfileType =
                    ticari->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
                secim.invoiceType = zeroVat ? QStringLiteral("3") : QStringLiteral("1");
                if (reasons) {
                    const QString code = reasons->currentData().toString();
                    // Without a reason nothing is sent. If the preparation failed, the list holds
                    // just the empty entry, so an invoice with a zero-rate line can't be sent from
                    // this dialog until it is opened again and the reasons arrive.
                    if (code.isEmpty()) {
                        MessageDialog::show(txt("istisna_sebebi_secin"));
                        return;
                    }
                    secim.vatExemptionReasonCode = code;
                }
                send(dialog, secim, archive);
            });
    // The preparation fills the exemption reasons; a failure leaves the list empty.
    stack->setCurrentIndex(1);
    sendButton->setEnabled(false);
    dialog->show();
    // The lambda captures nothing and takes what it needs as parameters. Parameters are copied
    // into the coroutine's frame, while captures would vanish with the temporary lambda at the
    // first wait.
    [](QPointer<QDialog> dialog, EfaturaGidenApi *api, QString id, QPointer<QComboBox> reasons,
       QPointer<QStackedWidget> stack, QPointer<QPushButton> button) -> QCoro::Task<> {
        QCoro::Task<core::CallOutcome> waiting =
            core::awaitCall(dialog, [api, id] { return api->gidenEFaturaHazirla(id); });
        const core::CallOutcome outcome = co_await std::move(waiting);
        // If the dialog was closed during the request, its stack and button are gone as well, so
        // this one check covers the lines below.
        if (!dialog || !outcome.ownerAlive)
            co_return;
        if (outcome.ok() && reasons)
            for (const QJsonValue &v :
                 outcome.result.result.toObject().value(QStringLiteral("istisnalar")).toArray()) {
                const QJsonObject reason = v.toObject();
                // The code is shown in front of the name and also stored as the item's data, from
                // which the send handler reads it.
                reasons->addItem(reason.value(QStringLiteral("code")).toString() +
                                     QStringLiteral(" - ") +
                                     reason.value(QStringLiteral("name")).toString(),
                                 reason.value(QStringLiteral("code")).toString());
            }
        // Done after a failure too, so the form can be used even when no reasons were received.
        stack->setCurrentIndex(0);
        button->setEnabled(true);
    }(dialog, &m_gidenApi, m_objectId, reasons, stack, sendButton);
    return dialog;
}

// Asks for confirmation, sends the invoice, then closes the dialog and reloads the page. The
// button and the stack are looked up by the object names that openSending gives them, so those
// names must stay the same in both methods.
QCoro::Task<> FaturaGoruntule::send(QDialog *dialogPointer, GonderimSecimi secim, bool archive)
{
    QPointer<QDialog> dialog(dialogPointer);
    QPointer<FaturaGoruntule> self(this);
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("gonder"));
    // A disabled button means a confirmation or a sending is already under way, so a second call
    // ends here.
    if (!button->isEnabled())
        co_return;
    // Disabled from the confirmation to the answer, so one press sends once.
    button->setEnabled(false);
    const bool confirmed = co_await m_confirm(dialog, txt("gib_gonderim_onay_baslik"));
    if (!self || !dialog)
        co_return;
    // Declining gives the button back, since it was disabled before the question and no request
    // follows that would do so.
    if (!confirmed) {
        button->setEnabled(true);
        co_return;
    }
    QPointer<QStackedWidget> stack =
        dialog->findChild<QStackedWidget *>(QStringLiteral("gonderimGovde"));
    QPointer<QPushButton> sendButton = button;
    EfaturaGidenApi *api = &m_gidenApi;
    const QString id = m_objectId;
    // The dialog shows its progress page while the invoice goes; a refusal gives the form back.
    const core::SaveBusy busy{.set =
                                  [stack, sendButton](bool on) {
                                      if (stack)
                                          stack->setCurrentIndex(on ? 1 : 0);
                                      if (!on && sendButton)
                                          sendButton->setEnabled(true);
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> sending =
        core::awaitedSave(this, busy, [api, id, secim, archive] {
            return archive ? api->gibEArsivFaturaGonderimBaslat(id, secim)
                           : api->gibEFaturaGonderimBaslat(id, secim);
        });
    // A refusal ends here with the dialog still open. The check of self comes before load, which
    // needs the page.
    if (!(co_await std::move(sending)) || !self)
        co_return;
    MessageDialog::show(txt("fatura_gonderildi"), MessageDialogType::success);
    if (dialog)
        dialog->close();
    // The reload fetches the invoice's new state, so the cards show what the server has now.
    co_await load();
}

// Lists the lines that wait to be invoiced, each with a tick and an amount. The ticks are stored
// by identifier in m_missingSelected and the fields in m_missingFields; addMissingLines reads
// both.
QWidget *FaturaGoruntule::missingCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(m_content, &layout);
    layout->addWidget(label(QStringLiteral("⚠ ") + txt("faturalandirilmamis_kalemler"), frame,
                            QStringLiteral("color: #FF9800; font-weight: bold;")));
    layout->addWidget(
        label(QString::number(m_missing.size()) + u' ' + txt("kalem_faturalanmayi_bekliyor"), frame,
              QStringLiteral("color: #757575; font-size: 11px;")));
    const QString currency = m_fatura.value(QStringLiteral("currencyCode")).toString();
    for (const QJsonObject &item : m_missing) {
        const QString id = item.value(QStringLiteral("objectId")).toString();
        const core::Money remaining = kurus(item, "kalanTutar");
        auto *row = new QFrame(frame);
        auto *h = new QGridLayout(row);
        auto *tick = new QCheckBox(row);
        tick->setObjectName(QStringLiteral("eksik_") + id);
        // The tick is restored from the stored choice, so it survives a rebuild. The amount isn't
        // stored and starts again at the remaining value.
        tick->setChecked(m_missingSelected.value(id));
        h->addWidget(tick, 0, 0, 2, 1);
        h->addWidget(label(orDash(item.value(QStringLiteral("itemName"))), row), 0, 1);
        h->addWidget(label(txt("kalan") + QStringLiteral(": ") + moneyIn(currency, remaining), row,
                           QStringLiteral("color: #757575;")),
                     1, 1);
        auto *amount = new QLineEdit(remaining.toString(), row);
        amount->setPlaceholderText(txt("tutar"));
        amount->setEnabled(tick->isChecked());
        m_missingFields.insert(id, amount);
        h->addWidget(amount, 0, 2, 2, 1);
        connect(tick, &QCheckBox::toggled, this,
                [this, id](bool on) { setMissingSelected(id, on); });
        // The same correction as in the edit panel: a readable amount above the remaining one is
        // set back to it, and unreadable text is left until the lines are added.
        connect(amount, &QLineEdit::textEdited, this, [amount, remaining](const QString &text) {
            const std::optional<core::Money> typed = core::Money::parse(text.trimmed()).value;
            if (typed && *typed > remaining) {
                amount->setText(remaining.toString());
                MessageDialog::show(txt("kalan_tutardan_fazla_olamaz"));
            }
        });
        layout->addWidget(row);
    }
    auto *add = new QPushButton(QStringLiteral("+ ") + txt("secili_kalemleri_ekle"), frame);
    add->setObjectName(QStringLiteral("seciliKalemleriEkle"));
    add->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2196F3; color: white; padding: 8px; border-radius: 4px; }"));
    connect(add, &QPushButton::clicked, this, [this] { addMissingLines(); });
    layout->addWidget(add);
    return frame;
}

// The choice is stored even if no field exists for the identifier. A field can be edited only
// while its line is ticked.
void FaturaGoruntule::setMissingSelected(const QString &id, bool selected)
{
    m_missingSelected.insert(id, selected);
    if (QLineEdit *amount = m_missingFields.value(id))
        amount->setEnabled(selected);
}

// Adds the ticked lines in one request, all or none: the first line with a bad amount names itself
// in a message and stops the whole action before anything is sent.
QCoro::Task<> FaturaGoruntule::addMissingLines()
{
    QList<EksikKalemEntry> entries;
    for (const QJsonObject &item : m_missing) {
        const QString id = item.value(QStringLiteral("objectId")).toString();
        if (!m_missingSelected.value(id))
            continue;
        // A ticked line has a field here, because missingCard creates one for each entry of
        // m_missing.
        const std::optional<core::Money> amount =
            core::Money::parse(m_missingFields.value(id)->text().trimmed()).value;
        const QString name = orDash(item.value(QStringLiteral("itemName")));
        if (!amount || *amount <= core::Money{}) {
            MessageDialog::show(QString(name + u' ' + txt("icin_gecerli_tutar_girin")));
            co_return;
        }
        // Tested again at this point, because the correction while typing covers the user's edits
        // only. An amount equal to the remaining one is allowed.
        if (*amount > kurus(item, "kalanTutar")) {
            MessageDialog::show(QString(name + u' ' + txt("icin_tutar_kalan_tutardan_fazla")));
            co_return;
        }
        // Amounts are passed on in whole kuruş, so 12.50 becomes 1250.
        entries.append({id, amount->kurus()});
    }
    if (entries.isEmpty()) {
        MessageDialog::show(txt("lutfen_kalem_secin"));
        co_return;
    }
    FaturaApi *api = &m_api;
    const QString id = m_objectId;
    QCoro::Task<bool> changing = change(
        [api, id, entries] { return api->faturaKalemEkleToplu(id, entries); }, "kalemler_eklendi");
    co_await std::move(changing);
}

// Shows the chosen party at once and asks the server afterwards. On success change reloads the
// page, and load sets the selection and the party check anew; on refusal the earlier party comes
// back. The party is taken by value, since the caller's copy may be gone while the coroutine
// waits.
QCoro::Task<> FaturaGoruntule::chooseParty(QJsonObject party)
{
    const std::optional<QJsonObject> previous = m_selectedParty;
    m_selectedParty = party;
    buildContent();
    FaturaApi *api = &m_api;
    const QString id = m_objectId;
    const QString partyId = party.value(QStringLiteral("objectId")).toString();
    QPointer<FaturaGoruntule> self(this);
    QCoro::Task<bool> changing =
        change([api, id, partyId] { return api->faturaBilgisiSec(partyId, id); },
               "fatura_bilgisi_secildi");
    // The page is tested as well, because a false result can also reach a coroutine whose page has
    // been closed in the meantime.
    if (!co_await std::move(changing) && self) {
        // A refused choice is not shown as chosen.
        m_selectedParty = previous;
        buildContent();
    }
}

// The common path for edits: sends the call with the page marked busy, reports success and
// reloads. The result is true only after the reload has ended, so callers then see the new data;
// after false nothing has been reloaded and the page keeps its present state.
QCoro::Task<bool> FaturaGoruntule::change(std::function<QCoro::Task<core::RestResult>()> call,
                                          const char *successKey)
{
    QCoro::Task<std::optional<core::RestResult>> changing =
        core::awaitedSave(this, {.set = [this](bool on) { setBusy(on); }}, std::move(call));
    if (!(co_await std::move(changing)))
        co_return false;
    MessageDialog::show(txt(successKey), MessageDialogType::success);
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
    co_return true;
}

// Opens the form for a new party, or for the given one. The form reports its save by a signal and
// doesn't close itself, so closing the dialog is handled here.
void FaturaGoruntule::openPartyForm(std::optional<QJsonObject> party)
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("faturaBilgisiFormu"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(txt(party ? "fatura_bilgisi_duzenle" : "yeni_fatura_bilgisi"));
    auto *layout = new QVBoxLayout(dialog);
    // Without a customer the form gets an empty object, which gives it an empty customer
    // identifier and nothing to prefill.
    auto *form =
        new FaturaBilgiEkleGuncelleWidget(m_customer.value_or(QJsonObject{}), party, dialog);
    layout->addWidget(form);
    dialog->resize(560, 640);
    connect(form, &FaturaBilgiEkleGuncelleWidget::saved, this,
            [this, dialog](const QJsonObject &saved) {
                QPointer<QDialog> guard(dialog);
                // A stored party is chosen for the invoice right away. The dialog closes only if
                // the selection now has the saved party's objectId; if the choice of a new party
                // is refused, chooseParty restores the earlier one, the identifiers differ and the
                // form stays open.
                [](QPointer<FaturaGoruntule> self, QPointer<QDialog> dialog,
                   QJsonObject saved) -> QCoro::Task<> {
                    QCoro::Task<> choosing = self->chooseParty(saved);
                    co_await std::move(choosing);
                    if (self && dialog && self->m_selectedParty &&
                        self->m_selectedParty->value(QStringLiteral("objectId")) ==
                            saved.value(QStringLiteral("objectId")))
                        dialog->accept();
                }(this, guard, saved);
            });
    dialog->show();
}

// Fetches the PDF first and opens a dialog only when it has arrived. The result is null if the
// page was closed or the download failed.
QCoro::Task<QDialog *> FaturaGoruntule::openPdf()
{
    QPointer<FaturaGoruntule> self(this);
    EfaturaGidenApi *api = &m_gidenApi;
    QCoro::Task<PdfBytes> fetching =
        api->pdfIndir(m_objectId, m_fatura.value(QStringLiteral("eInvoiceId")).toString());
    const PdfBytes fetched = co_await std::move(fetching);
    if (!self)
        co_return nullptr;
    if (fetched.error) {
        MessageDialog::show(*fetched.error);
        co_return nullptr;
    }
    // Kept in a member because savePdf writes these bytes later, when the user presses the
    // download button. Opening another PDF replaces them.
    m_pdfBytes = fetched.bytes;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("gidenFatura"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(txt("giden_fatura"));
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(media::createPdfPages(m_pdfBytes, dialog), 1);
    auto *download = new QPushButton(txt("indir"), dialog);
    download->setObjectName(QStringLiteral("indir"));
    connect(download, &QPushButton::clicked, dialog, [this, dialog] {
        // Suggests the invoice number as file name and falls back to the record's identifier when
        // there is none.
        const QString number =
            m_fatura.value(QStringLiteral("eInvoiceNumber")).toString(m_objectId);
        const QString path = QFileDialog::getSaveFileName(
            dialog, txt("indir"),
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + u'/' + number +
                QStringLiteral(".pdf"),
            QStringLiteral("PDF (*.pdf)"));
        // An empty path means the user cancelled the file dialog, which needs no message. savePdf
        // reports its own failures.
        if (!path.isEmpty() && savePdf(path))
            MessageDialog::show(txt("indirildi"), MessageDialogType::success);
    });
    layout->addWidget(download, 0, Qt::AlignRight);
    if (QWidget *top = window())
        dialog->resize(top->size());
    dialog->show();
    co_return dialog;
}

bool FaturaGoruntule::savePdf(const QString &path)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an existing file untouched. The tests run in this order and stop at the first
    // failure: with no bytes no file is opened, and a short write is never committed.
    QSaveFile out(path);
    if (m_pdfBytes.isEmpty() || !out.open(QIODevice::WriteOnly) ||
        out.write(m_pdfBytes) != m_pdfBytes.size() || !out.commit()) {
        MessageDialog::show(txt("pdf_kaydedilemedi"));
        return false;
    }
    return true;
}

// Lists the stored parties with a tick at the selected one. Choosing, editing and adding each
// close this dialog and continue on the page, so a rebuilt list is seen the next time it is
// opened.
QDialog *FaturaGoruntule::openPartyChooser()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("faturaBilgisiSec"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(txt("fatura_bilgisi_sec"));
    auto *layout = new QVBoxLayout(dialog);
    const QString selectedId =
        m_selectedParty ? m_selectedParty->value(QStringLiteral("objectId")).toString() : QString();
    for (const QJsonObject &party : m_parties) {
        const QString id = party.value(QStringLiteral("objectId")).toString();
        // The name and the identity number come from the nested object bilgiler, while the alias
        // is read from the party itself.
        const QJsonObject bilgiler = party.value(QStringLiteral("bilgiler")).toObject();
        auto *row = new QWidget(dialog);
        auto *h = new QHBoxLayout(row);
        h->addWidget(label(id == selectedId ? QStringLiteral("✔") : QString(), row,
                           QStringLiteral("color: #2196F3;")));
        auto *choose =
            new QPushButton(bilgiler.value(QStringLiteral("name")).toString() + u'\n' +
                                orDash(party.value(QStringLiteral("alias"))) + u'\n' +
                                orDash(bilgiler.value(QStringLiteral("identificationNumber"))),
                            row);
        choose->setObjectName(QStringLiteral("sec_") + id);
        choose->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 6px; border: none; }"));
        h->addWidget(choose, 1);
        // chooseParty is started and not awaited: the dialog closes at once, and the page shows
        // the result or the return to the earlier party.
        connect(choose, &QPushButton::clicked, dialog, [this, dialog, party] {
            chooseParty(party);
            dialog->close();
        });
        auto *edit = new QPushButton(QStringLiteral("✎"), row);
        edit->setToolTip(txt("duzenle"));
        // Closing only schedules the dialog's deletion for later, so the captured party is still
        // valid in the next line.
        connect(edit, &QPushButton::clicked, dialog, [this, dialog, party] {
            dialog->close();
            openPartyForm(party);
        });
        h->addWidget(edit);
        // The selected party gets no delete button, as the invoice refers to it.
        if (id != selectedId) {
            auto *remove = new QPushButton(QStringLiteral("🗑"), row);
            remove->setObjectName(QStringLiteral("sil_") + id);
            remove->setStyleSheet(QStringLiteral("color: #F44336;"));
            connect(remove, &QPushButton::clicked, dialog, [this, dialog, id] {
                // Page, dialog and identifier are passed as parameters so that they live in the
                // coroutine's frame. The dialog can close while the question or the request is
                // pending, so it is tested before each use.
                [](QPointer<FaturaGoruntule> self, QPointer<QDialog> dialog,
                   QString id) -> QCoro::Task<> {
                    const bool confirmed = co_await self->m_confirm(dialog, QString());
                    if (!self || !dialog || !confirmed)
                        co_return;
                    FaturaApi *api = &self->m_api;
                    // The dialog waits while the record goes; a refusal gives it back.
                    const core::SaveBusy busy{.set =
                                                  [dialog](bool on) {
                                                      if (dialog)
                                                          dialog->setEnabled(!on);
                                                  },
                                              .keepOnSuccess = true};
                    QCoro::Task<std::optional<core::RestResult>> removing = core::awaitedSave(
                        self, busy, [api, id] { return api->faturaBilgisiSil(id); });
                    // When the deletion fails, the dialog stays open and is enabled again, and the
                    // list on it is still correct.
                    if (!(co_await std::move(removing)) || !self)
                        co_return;
                    MessageDialog::show(txt("bilgi_silindi"), MessageDialogType::success);
                    if (dialog)
                        dialog->close();
                    // The reload takes the deleted party out of m_parties, from which the next
                    // chooser is built.
                    co_await self->load();
                }(this, dialog, id);
            });
            h->addWidget(remove);
        }
        layout->addWidget(row);
    }
    auto *add = new QPushButton(txt("yeni_bilgi_ekle"), dialog);
    connect(add, &QPushButton::clicked, dialog, [this, dialog] {
        dialog->close();
        openPartyForm(std::nullopt);
    });
    layout->addWidget(add);
    dialog->show();
    return dialog;
}

} // namespace muhasebe

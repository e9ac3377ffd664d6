/*
 * Draws one statement row in two read-only ways: a detail dialog built from the row's raw JSON,
 * and an order page built from a parsed statement row. The dialog's constructor takes its colours
 * and texts from "islem_turu", fills one card builder after another and stacks the cards in a
 * scroll area between header and footer. Its size is worked out later from the finished cards,
 * when it is shown or resized. Both views are filled once, in their constructors, and the lookup
 * methods read the labels back instead of the row, so a line that was left out is reported as
 * absent.
 */
#include "module/finans/view/page/extre_row_detail.h"

#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/collection_rules.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace finans {

namespace {

// Material palette shades the dialog is drawn with.
const QColor extreRed700(0xd3, 0x2f, 0x2f);
const QColor extreOrange700(0xf5, 0x7c, 0x00);
const QColor extreGreen700(0x38, 0x8e, 0x3c);
const QColor extreBlue700(0x19, 0x76, 0xd2);
const QColor extreGrey700(0x61, 0x61, 0x61);
const QColor extreGrey50(0xfa, 0xfa, 0xfa);
const QColor extreGrey200(0xee, 0xee, 0xee);
const QColor extreGrey600(0x75, 0x75, 0x75);
const QColor extreGrey800(0x42, 0x42, 0x42);
const QColor extreGrey900(0x21, 0x21, 0x21);
const QColor extreOrange(0xff, 0x98, 0x00);
const QColor extreBlue(0x21, 0x96, 0xf3);

// The end of a line in the page's direction, whatever the script of the text.
Qt::Alignment extreLineEnd()
{
    // AlignAbsolute stops Qt from mirroring left and right once more by the label's own direction.
    // Without it, AlignLeft in a right-to-left layout would be flipped back to the right.
    return Qt::AlignVCenter | Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight);
}

// Accepts the JSON value true and the text "true", with blanks around it allowed. Anything else is
// false: a missing key, null, the number 1 or the text "TRUE".
bool extreFlag(const QJsonValue &value)
{
    return value.isBool() ? value.toBool()
                          : value.isString() && value.toString().trimmed() == QLatin1String("true");
}

// One line of a card: the label on two fifths, the value on three fifths at the line's end.
struct ExtreInfoLine
{
    // The constructor lets add() take a braced list of two to four values. An invalid colour means
    // "no special colour" and becomes the dark grey when the card is built.
    ExtreInfoLine(QString label, QString value, QColor color = QColor(), bool bold = false)
        : label(std::move(label))
        , value(std::move(value))
        , color(std::move(color))
        , bold(bold)
    {}

    QString label;
    QString value;
    QColor color;
    bool bold = false;
};

// Collects the content of one card first and creates the card's own widgets in build(). Lines
// always come before extra widgets, whatever the order of the add calls. Extra widgets have no
// parent until build() hands them to the card, so build() is meant to run once per builder; a
// second call would move them out of the first card.
class ExtreCardBuilder
{
public:
    ExtreCardBuilder(QString title, QString iconName, int textSize = 14)
        : m_title(std::move(title))
        , m_icon(std::move(iconName))
        , m_textSize(textSize)
    {}

    void add(ExtreInfoLine line) { m_lines.append(std::move(line)); }
    void addWidget(QWidget *widget) { m_extra.append(widget); }

    // Builds the card; the value labels are handed to `values` by their label.
    QFrame *build(QHash<QString, QLabel *> &values) const
    {
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("extreInfoCard"));
        // cardTitles() finds the cards by this object name and reads the title from this property,
        // so both must stay in step with it.
        card->setProperty("title", m_title);
        // The id selector keeps the border and background on the frame itself. A bare rule would
        // reach the labels inside as well, since style sheets cascade to children.
        card->setStyleSheet(
            QStringLiteral("#extreInfoCard{background:%1;border:1px solid %2;"
                           "border-radius:12px;}")
                .arg(widget::cssColor(extreGrey50), widget::cssColor(extreGrey200)));
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(0);
        auto *heading = new QHBoxLayout;
        heading->setSpacing(8);
        heading->addWidget(widget::iconLabel(m_icon, extreBlue700, 20, card));
        auto *title = widget::textLabel(m_title, 16, true, extreGrey800, card);
        title->setAlignment(widget::lineStart());
        heading->addWidget(title, 1);
        column->addLayout(heading);
        column->addSpacing(12);
        for (const ExtreInfoLine &line : m_lines) {
            auto *row = new QHBoxLayout;
            row->setContentsMargins(0, 6, 0, 6);
            auto *label = widget::textLabel(line.label, m_textSize, false, extreGrey600, card);
            // setStyleSheet replaces the whole sheet, so the label's existing rules are put in
            // front of the added weight.
            label->setStyleSheet(widget::textRules(label) + QStringLiteral("font-weight:500;"));
            label->setAlignment(widget::lineStart());
            row->addWidget(label, 2);
            auto *value = widget::textLabel(line.value, m_textSize, line.bold,
                                            line.color.isValid() ? line.color : extreGrey900, card);
            // valueOf() and valueColor() search for this object name and then compare the "label"
            // property. The colour is stored as a property too, because it could otherwise be had
            // only by parsing the style sheet.
            value->setObjectName(QStringLiteral("extreInfoValue"));
            value->setProperty("label", line.label);
            value->setProperty("color", line.color.isValid() ? line.color : extreGrey900);
            value->setWordWrap(true);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setAlignment(extreLineEnd());
            row->addWidget(value, 3);
            column->addLayout(row);
            values.insert(line.label, value);
        }
        for (QWidget *widget : m_extra) {
            widget->setParent(card);
            column->addWidget(widget, 0, widget::lineStart());
        }
        return card;
    }

private:
    QString m_title;
    QString m_icon;
    int m_textSize;
    QList<ExtreInfoLine> m_lines;
    QList<QWidget *> m_extra;
};

// One colour gives the whole chip: full strength for the text, 10 % for the fill and 30 % for the
// border. The chip is returned without a parent, so the caller must pass it to a card builder or
// own it.
QLabel *extreStatusChip(const QString &text, const QColor &color)
{
    auto *chip = new QLabel(text);
    chip->setObjectName(QStringLiteral("extreStatusChip"));
    QColor fill = color;
    fill.setAlphaF(0.1);
    QColor edge = color;
    edge.setAlphaF(0.3);
    chip->setStyleSheet(
        QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;"
                       "border-radius:14px;padding:6px 12px;font-size:12px;"
                       "font-weight:600;margin:4px 0px;}")
            .arg(widget::cssColor(color), widget::cssColor(fill), widget::cssColor(edge)));
    return chip;
}

// A key that is present and not the number 0 (the text "0" is shown).
bool extreShownFigure(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return false;
    return !(value.isDouble() && value.toDouble() == 0);
}

QString extreTextOrDash(const QJsonValue &value)
{
    const QString text = core::jsonValueText(value);
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

// The comparison is exact and case-sensitive: "odeme" gives the blue type, while "Odeme" falls
// through to the grey one and shows "Odeme" as its type text. The header colour chosen here also
// paints the dialog's lower close button.
ExtreRowType extreRowType(const QJsonValue &islemTuru)
{
    const QString raw = core::jsonValueText(islemTuru);
    if (raw == QLatin1String("siparis"))
        return {extreRed700, QStringLiteral("shopping_cart"), QStringLiteral("Sipariş Detayı"),
                QStringLiteral("Sipariş")};
    if (raw == QLatin1String("masraf"))
        return {extreOrange700, QStringLiteral("receipt"), QStringLiteral("Masraf Detayı"),
                QStringLiteral("Masraf")};
    if (raw == QLatin1String("tahsilat"))
        return {extreGreen700, QStringLiteral("arrow_downward"), QStringLiteral("Tahsilat Detayı"),
                QStringLiteral("Tahsilat")};
    if (raw == QLatin1String("odeme"))
        return {extreBlue700, QStringLiteral("arrow_upward"), QStringLiteral("Ödeme Detayı"),
                QStringLiteral("Ödeme")};
    return {extreGrey700, QStringLiteral("info"), QStringLiteral("İşlem Detayı"), raw};
}

QString extreAmountText(const QJsonValue &value)
{
    // Missing and null are settled here and never reach readServerAmount(). An amount that cannot
    // be read gives an empty optional as well, so these cases share the default Money below.
    const std::optional<core::Money> amount =
        value.isUndefined() || value.isNull() ? std::nullopt : readServerAmount(value);
    return moneyWireText(amount.value_or(core::Money())) + QStringLiteral(" TL");
}

QString extrePaymentTypeText(const QJsonValue &optype)
{
    const QString text = core::jsonValueText(optype);
    if (text.isEmpty())
        return QStringLiteral("-");
    // QString::toLower() does not depend on the locale, so "CREDIT" becomes "credit" under Turkish
    // settings too, where a locale-aware conversion would give a dotless i and miss the match. The
    // lowered copy serves the comparison alone; an unknown kind such as "Havale" keeps its
    // capitals.
    const QString lower = text.toLower();
    if (lower == QLatin1String("credit"))
        return QStringLiteral("Kredi");
    if (lower == QLatin1String("cash"))
        return QStringLiteral("Nakit");
    if (lower == QLatin1String("card"))
        return QStringLiteral("Kart");
    return text;
}

// ---- row detail ---------------------------------------------------------------------------

ExtreRowDetail::ExtreRowDetail(QWidget *window, QJsonObject row)
    : core::OverlayDialog(window, true)
    , m_row(std::move(row))
    , m_type(extreRowType(m_row.value(QLatin1String("islem_turu"))))
{
    // The type was read from m_row, not from the constructor's parameter, which had been moved
    // from by then. This relies on m_row being declared before m_type, since members are
    // initialised in the order of their declaration.
    setObjectName(QStringLiteral("extreRowDetail"));
    card()->setMaximumWidth(500);

    // Header band: icon, title, close.
    auto *header = new QFrame(card());
    header->setObjectName(QStringLiteral("extreDetailHeader"));
    header->setStyleSheet(QStringLiteral("#extreDetailHeader{background:%1;border-top-left-radius:"
                                         "16px;border-top-right-radius:16px;}")
                              .arg(widget::cssColor(m_type.header)));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 16, 16, 16);
    headerRow->setSpacing(12);
    headerRow->addWidget(widget::iconLabel(m_type.iconName, Qt::white, 28, header));
    m_title = widget::textLabel(m_type.title, 20, true, Qt::white, header);
    m_title->setObjectName(QStringLiteral("extreDetailTitle"));
    m_title->setAlignment(widget::lineStart());
    headerRow->addWidget(m_title, 1);
    m_close = new QToolButton(header);
    m_close->setObjectName(QStringLiteral("extreDetailClose"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), Qt::white, 24));
    m_close->setIconSize(QSize(24, 24));
    m_close->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(m_close);
    // fitToWindow() takes the header from position 0 and the footer from position 2 of the card's
    // layout. Header, scroll area and footer must therefore be added in this order, with nothing
    // between them.
    cardLayout()->addWidget(header);

    // Body: the cards.
    auto *scroll = new QScrollArea(card());
    scroll->setObjectName(QStringLiteral("extreDetailScroll"));
    // The body follows the width of the viewport, so long values wrap and the horizontal scroll
    // bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("extreDetailBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    // The body already has its layout here, as QScrollArea requires: a layout set after
    // setWidget() would leave the body invisible. The scroll area also takes ownership, which is
    // why the body is created without a parent.
    scroll->setWidget(m_body);
    cardLayout()->addWidget(scroll, 1);

    QHash<QString, QLabel *> values;
    // An absent key gives an undefined value, not an error, so the lines below can ask for keys
    // the row may lack.
    const auto value = [this](const char *key) { return m_row.value(QLatin1String(key)); };

    ExtreCardBuilder dates(QStringLiteral("Tarih Bilgileri"), QStringLiteral("calendar_today"));
    dates.add({QStringLiteral("İşlem Tarihi"), statement::detailDateText(value("islem_tarihi"))});
    dates.add({QStringLiteral("Kayıt Tarihi"), statement::detailDateText(value("created_at"))});
    column->addWidget(dates.build(values));

    ExtreCardBuilder money(QStringLiteral("Finansal Bilgiler"), QStringLiteral("attach_money"));
    // The amount is read a second time for its sign alone. With -25.5 the line shows "-25.50 TL"
    // in red; zero and positive amounts are green, and so is an unreadable one, which counts as
    // zero.
    const core::Money meblag = readServerAmount(value("meblag")).value_or(core::Money());
    money.add({QStringLiteral("Tutar"), extreAmountText(value("meblag")),
               meblag.isNegative() ? extreRed700 : extreGreen700, true});
    money.add({QStringLiteral("Bakiye"), extreAmountText(value("bakiye")), QColor(), true});
    // The remaining figures belong to rows that come from the order table. Each is left out when
    // its key is missing, null or the number 0: a row with "kalan_tutar" 0 has no "Kalan Tutar"
    // line, and valueOf() returns nothing for it.
    if (core::jsonValueText(value("tablo_adi")) == QLatin1String("order")) {
        if (extreShownFigure(m_row, QStringLiteral("kalan_tutar")))
            money.add({QStringLiteral("Kalan Tutar"), extreAmountText(value("kalan_tutar")),
                       extreOrange});
        if (extreShownFigure(m_row, QStringLiteral("kalan_taksit_tutari")))
            money.add({QStringLiteral("Kalan Taksit Tutarı"),
                       extreAmountText(value("kalan_taksit_tutari")), extreOrange});
        if (extreShownFigure(m_row, QStringLiteral("kreditutar")))
            money.add({QStringLiteral("Kullanılan Kredi"), extreAmountText(value("kreditutar"))});
    }
    column->addWidget(money.build(values));

    const QString aciklama = core::jsonValueText(value("aciklama"));
    // A row without a description gets no card at all, so cardTitles() returns four or five
    // titles. The text goes in as a widget and not as a labelled line; valueOf("Açıklama")
    // therefore finds nothing even when the card is shown.
    if (!aciklama.isEmpty()) {
        auto *text = new QLabel(aciklama);
        text->setObjectName(QStringLiteral("extreDetailDescription"));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setAlignment(widget::lineStart());
        text->setStyleSheet(QStringLiteral("QLabel{font-size:14px;color:%1;line-height:150%;}")
                                .arg(widget::cssColor(extreGrey900)));
        ExtreCardBuilder description(QStringLiteral("Açıklama"), QStringLiteral("description"));
        description.addWidget(text);
        column->addWidget(description.build(values));
    }

    ExtreCardBuilder status(QStringLiteral("Durum Bilgileri"), QStringLiteral("info_outline"));
    status.add({QStringLiteral("İşlem Türü"), m_type.typeText});
    // Any source other than "order" is shown as "Ödeme", a missing one included.
    status.add(
        {QStringLiteral("Kaynak"), core::jsonValueText(value("tablo_adi")) == QLatin1String("order")
                                       ? QStringLiteral("Sipariş")
                                       : QStringLiteral("Ödeme")});
    // The direction line needs a key that is present and not null. From there on "in" is "Gelen"
    // and any other value is "Giden".
    if (m_row.contains(QLatin1String("opdirection")) && !value("opdirection").isNull())
        status.add(
            {QStringLiteral("Yön"), core::jsonValueText(value("opdirection")) == QLatin1String("in")
                                        ? QStringLiteral("Gelen")
                                        : QStringLiteral("Giden")});
    // An empty kind drops the line, so the "-" of extrePaymentTypeText() does not appear in this
    // dialog.
    if (!core::jsonValueText(value("optype")).isEmpty())
        status.add({QStringLiteral("Tip"), extrePaymentTypeText(value("optype"))});
    // The two flags are independent: a row may show both chips, one or none. They stand below the
    // card's lines, with "Askıda" first.
    if (extreFlag(value("suskun")))
        status.addWidget(extreStatusChip(QStringLiteral("Askıda"), extreOrange));
    if (extreFlag(value("gecikmeli_odendi")))
        status.addWidget(extreStatusChip(QStringLiteral("Gecikmeli Ödendi"), extreBlue));
    column->addWidget(status.build(values));

    // This card uses text size 12 instead of the builder's default of 14. Its lines are added for
    // every row, with "-" for an empty value, so valueOf() finds these labels even when the row
    // lacks the keys.
    ExtreCardBuilder technical(QStringLiteral("Teknik Bilgiler"), QStringLiteral("code"), 12);
    technical.add({QStringLiteral("İşlem ID"), extreTextOrDash(value("islem_id"))});
    technical.add({QStringLiteral("Kullanıcı ID"), extreTextOrDash(value("userId"))});
    technical.add({QStringLiteral("Sıra No"), extreTextOrDash(value("row_num_desc"))});
    column->addWidget(technical.build(values));

    // Footer: the full-width close button.
    auto *footer = new QWidget(card());
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 16, 16, 16);
    m_kapat = new QPushButton(QStringLiteral("Kapat"), footer);
    m_kapat->setObjectName(QStringLiteral("extreDetailKapat"));
    m_kapat->setCursor(Qt::PointingHandCursor);
    m_kapat->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                          "border-radius:8px;padding:12px;font-size:14px;"
                                          "font-weight:600;}")
                               .arg(widget::cssColor(m_type.header)));
    // Both close buttons end in reject(), so a caller that listens for the dialog's result cannot
    // tell them apart.
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::reject);
    footerRow->addWidget(m_kapat);
    cardLayout()->addWidget(footer);
}

QPointer<ExtreRowDetail> ExtreRowDetail::showFor(QWidget *context, QJsonObject row)
{
    QWidget *window = context ? context->window() : nullptr;
    auto *dialog = new ExtreRowDetail(window, std::move(row));
    // The dialog deletes itself once it is closed. The caller gets a QPointer, which turns null at
    // that moment, and must check it before each later use. open() does not block, so the dialog
    // is still on screen when this returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void ExtreRowDetail::showEvent(QShowEvent *event)
{
    // The card gets its size before the base class handles the event, by which time all cards
    // exist and their size hints can be asked for.
    fitToWindow();
    core::OverlayDialog::showEvent(event);
}

void ExtreRowDetail::resizeEvent(QResizeEvent *event)
{
    core::OverlayDialog::resizeEvent(event);
    // The dialog already has its new size when this event arrives, so the limits are worked out
    // again from the current width() and height().
    fitToWindow();
}

void ExtreRowDetail::fitToWindow()
{
    // At most 500 wide and 80 % of the window's height; no taller than the cards need.
    const int bodyHeight = m_body->sizeHint().height();
    const int chrome = card()->layout()->itemAt(0)->sizeHint().height() +
                       card()->layout()->itemAt(2)->sizeHint().height();
    // With a body of 600 and a header and footer of 150 together, 752 is wanted. In a dialog 800
    // high the limit is 640, so the card is 640 high and the body scrolls. A body of 200 wants
    // 352, which fits, and the card stays at 352.
    const int wanted = bodyHeight + chrome + 2;
    setCardMaximumSize(QSize(500, qMax(200, qMin(wanted, int(height() * 0.8)))));
    // Qt caps the size hint of a scroll area, so without a minimum the card could settle lower
    // than its content needs. The minimum equals the maximum except where the floor of 200
    // applies: a dialog 200 high gives a minimum of 160 and a maximum of 200.
    card()->setMinimumHeight(qMin(wanted, int(height() * 0.8)));
    // A narrow dialog keeps 32 pixels free beside the card: at a width of 400 the minimum is 368,
    // from 532 upwards it is 500.
    card()->setMinimumWidth(qMin(500, width() - 32));
    fitCard();
}

std::optional<QString> ExtreRowDetail::valueOf(const QString &label) const
{
    // The label must match exactly, Turkish letters included. The first match wins, so labels have
    // to stay unique across all cards of the dialog.
    for (QLabel *value : findChildren<QLabel *>(QStringLiteral("extreInfoValue"))) {
        if (value->property("label").toString() == label)
            return value->text();
    }
    return std::nullopt;
}

QColor ExtreRowDetail::valueColor(const QString &label) const
{
    for (QLabel *value : findChildren<QLabel *>(QStringLiteral("extreInfoValue"))) {
        if (value->property("label").toString() == label)
            return value->property("color").value<QColor>();
    }
    // An absent line gives an invalid colour; callers can test it with isValid().
    return {};
}

QStringList ExtreRowDetail::cardTitles() const
{
    QStringList titles;
    // The cards became children of m_body in the order the constructor added them, and the search
    // goes through the children in that order. Adding the cards in another order changes this list
    // too.
    for (QFrame *card : m_body->findChildren<QFrame *>(QStringLiteral("extreInfoCard")))
        titles.append(card->property("title").toString());
    return titles;
}

QStringList ExtreRowDetail::chips() const
{
    QStringList texts;
    for (QLabel *chip : findChildren<QLabel *>(QStringLiteral("extreStatusChip")))
        texts.append(chip->text());
    return texts;
}

QString ExtreRowDetail::title() const
{
    return m_title->text();
}

// ---- order page ---------------------------------------------------------------------------

SiparisGoruntulePage::SiparisGoruntulePage(const statement::StatementRow &row,
                                           const QString &symbol, QWidget *parent)
    : QWidget(parent)
{
    using core::Lang;
    setObjectName(QStringLiteral("siparisGoruntulePage"));
    // The classification decides further down whether the open amounts are shown, and it supplies
    // the open remainder.
    const statement::RowKind kind = statement::classify(row);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new core::PageAppBar(Lang::txt(QStringLiteral("siparis_detayi")), QVariant(), this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 16, 16, 16);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    const widget::SchemeColors colors = widget::style::scheme();
    auto *inner = new QWidget;
    auto *grid = new QVBoxLayout(inner);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(10);
    // The key serves twice: it is translated for the label on screen and stored untranslated in
    // m_values, so valueOf() works the same in every language. An invalid colour falls back to the
    // scheme's normal text colour. The lambda captures the constructor's locals by reference and
    // must not be kept beyond it.
    const auto line = [&](const char *key, const QString &text, const QColor &color = QColor(),
                          bool bold = false) {
        auto *rowLayout = new QHBoxLayout;
        auto *label = widget::textLabel(Lang::txt(QString::fromLatin1(key)), 14, false,
                                        widget::style::withOpacity(colors.onSurface, 0.7), inner);
        label->setAlignment(widget::lineStart());
        rowLayout->addWidget(label, 2);
        auto *value =
            widget::textLabel(text, 15, bold, color.isValid() ? color : colors.onSurface, inner);
        value->setObjectName(QStringLiteral("siparisValue"));
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAlignment(extreLineEnd());
        rowLayout->addWidget(value, 3);
        grid->addLayout(rowLayout);
        m_values.insert(QString::fromLatin1(key), value);
    };
    // The number and the date keep their lines and show "-" when empty, while an empty or blank
    // description and a zero credit leave their lines out.
    line("siparis_no", row.islemId.isEmpty() ? QStringLiteral("-") : row.islemId, QColor(), true);
    const QString date = statement::rowDateText(row.islemTarihi);
    line("tarih", date.isEmpty() ? QStringLiteral("-") : date);
    if (!row.aciklama.trimmed().isEmpty())
        line("aciklama", row.aciklama.trimmed());
    line("tutar", statement::moneyText(row.meblag, symbol), QColor(), true);
    if (!row.krediTutar.isZero())
        line("kullanilan_kredi", statement::moneyText(row.krediTutar, symbol));
    // Rows that are not open orders lack these three lines, and valueOf() returns nothing for
    // their keys.
    if (kind.openOrder) {
        line("kalan_tutar", statement::moneyText(row.kalanTutar, symbol), colors.error);
        line("kalan_taksit_tutari", statement::moneyText(row.kalanTaksitTutari, symbol));
        line("acikta_kalan", statement::moneyText(kind.openRemainder, symbol), colors.error, true);
    }
    QString state = Lang::txt(QStringLiteral("aktif"));
    QColor stateColor;
    // Cancelled is tested first, so a row that is both cancelled and suspended shows as cancelled.
    // An active row leaves stateColor invalid and gets the normal text colour.
    if (row.iptal) {
        state = Lang::txt(QStringLiteral("iptal_edilmis"));
        stateColor = colors.error;
    } else if (row.suskun) {
        state = Lang::txt(QStringLiteral("askida"));
        stateColor = extreOrange;
    }
    line("durum", state, stateColor, true);
    bodyColumn->addWidget(new widget::SContentPrimaryContainer(inner, {}, body));
    // The stretch takes up the spare height, so the container stays at the top of a tall page.
    bodyColumn->addStretch(1);
}

std::optional<QString> SiparisGoruntulePage::valueOf(const QString &key) const
{
    // value() gives a null pointer for an unknown key and adds nothing to the hash, so asking for
    // an absent line has no side effect.
    if (QLabel *value = m_values.value(key))
        return value->text();
    return std::nullopt;
}

} // namespace finans

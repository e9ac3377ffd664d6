/*
 * Turns one payment record into a printed A4 receipt. The JSON is first reduced to a
 * PaymentReceiptContent of finished, translated strings; that content is then painted on a paged
 * device and the device handed to the printer. The page is laid out in points from the reading
 * start, and ReceiptSheet converts to device units and mirrors for right-to-left. Each block
 * measures its texts, draws itself and returns its height, so that the caller can place the next
 * one below it. printPaymentReceipt runs these steps as a coroutine that is suspended while the
 * device is being opened.
 */
#include "module/finans/view/widget/payment_receipt.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/text/turkish_text.h"
#include "page/message_dialog.h"
#include "report/model/value_text.h"
#include "template/template.h"
#include "template/theme/app_fonts.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <exception>

Q_LOGGING_CATEGORY(lcPaymentReceipt, "stravon.finans.receipt")

namespace finans {

namespace {

// Measures of the page, in points.
constexpr qreal kReceiptMargin = 40;
// The vertical room a rule takes, not its thickness: rule() centres the line in it, and callers
// move on by the whole band.
constexpr qreal kReceiptRuleBand = 16;
// A longer caption wraps inside this cell. On a sheet of 515 points (A4's 595 less two margins of
// 40) the values get 515 - 32 - 150 = 333 points.
constexpr qreal kReceiptLabelCell = 150;
// Added above and below the text of a detail, so a line is 10 points taller than its text.
constexpr qreal kReceiptLinePad = 5;
constexpr qreal kReceiptDetailsPad = 16;
constexpr qreal kReceiptHeaderGap = 12; // between the title and the branch column

const QString kReceiptLira = QStringLiteral("₺");
const QString kReceiptDatePattern = QStringLiteral("dd-MM-yyyy HH:mm");

// The colours are written as 0xRRGGBB with no alpha byte. fromRgb ignores alpha and gives an
// opaque colour; fromRgba would read the same numbers as fully transparent.
QColor receiptColor(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

QString receiptText(const QString &key)
{
    return core::Lang::txt(key);
}

// Capitals as the language of the texts writes them: Turkish and Azerbaijani keep the dotted
// capital İ ("TAHSİLAT"), every other language takes the plain Unicode rule.
QString receiptCapitals(const QString &text)
{
    const core::AppContext &app = core::AppContext::instance();
    // translationsLanguage decides whenever it is set; appLangCode is only the fallback.
    const QString language =
        app.translationsLanguage.isEmpty() ? app.appLangCode : app.translationsLanguage;
    if (language == QLatin1String("tr") || language == QLatin1String("az"))
        return core::TurkishText::toUpper(text);
    return text.toUpper();
}

// A server date (ISO text or date record) in local time; empty when missing or unreadable.
QString receiptDate(const QJsonValue &value)
{
    return report::dateOrEmpty(value, kReceiptDatePattern);
}

// "total" as the server sends it: a number, or a plain numeric text; nothing readable is 0.
core::Money receiptAmount(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            number = 0;
    }
    // A number that fromDouble refuses becomes a default Money, so the receipt still gets an
    // amount to print.
    return core::Money::fromDouble(number).value_or(core::Money());
}

// A bank payment counts as a card payment only when extraType is "pos"; a missing or different
// extraType reads as a transfer. An unknown source gives an empty text, and its row is still
// printed, with an empty value.
QString receiptSourceText(const QJsonObject &payment)
{
    const QString source = payment.value(u"source").toString();
    if (source == u"cash")
        return receiptText(QStringLiteral("nakit"));
    if (source == u"bank") {
        return receiptText(payment.value(u"extraType").toString() == u"pos"
                               ? QStringLiteral("kredi_karti")
                               : QStringLiteral("havale_eft"));
    }
    return {};
}

// Only an object under "cari" yields a name; a plain string or a missing value gives an empty one,
// and the account row is then left out. Without an isCompany flag the account is read as a person.
QString receiptAccountName(const QJsonObject &payment)
{
    const QJsonValue cari = payment.value(u"cari");
    if (!cari.isObject())
        return {};
    const QJsonObject account = cari.toObject();
    const bool company = account.value(u"isCompany").toBool(false);
    return account.value(company ? u"companyName" : u"nameSurname").toString().trimmed();
}

// Keeps the untranslated key beside the label, so that a line can be recognised whatever language
// the receipt is in.
ReceiptDetailLine receiptLine(const QString &key, const QString &value)
{
    return {key, receiptText(key), value};
}

// ---- painting ----

// The page in points, laid out from the reading start: `toDevice` mirrors a box for
// right-to-left pages and scales it to the device's units.
class ReceiptSheet
{
public:
    // The scale is device units per point: at 1200 dpi it is 1200 / 72, about 16.67. The vertical
    // resolution serves both axes, so the device is taken to have equal resolution in both
    // directions.
    ReceiptSheet(QPainter &painter, const QPagedPaintDevice &device, Qt::LayoutDirection direction)
        : m_painter(painter)
        , m_scale(qreal(device.logicalDpiY()) / 72.0)
        , m_width(qreal(device.width()) / m_scale)
        , m_direction(direction)
        , m_family(paymentReceiptFontFamily())
    {}

    qreal width() const { return m_width; }
    qreal scale() const { return m_scale; }

    QFont font(qreal points, bool bold) const
    {
        QFont font(m_family);
        // The size is not multiplied by m_scale: Qt applies the device's resolution to point sizes
        // itself, and scaling here would enlarge the text twice.
        font.setPointSizeF(points);
        font.setBold(bold);
        // Hinting fits glyphs to a pixel grid and can shift their widths; a printed page wants the
        // outline's own proportions.
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    QRectF toDevice(const QRectF &box) const
    {
        // Example on a sheet 515 points wide: a box at x 20 with width 100 lands at 515 - 20 - 100
        // = 395 on a right-to-left page. Callers therefore never mirror anything themselves.
        const qreal x = m_direction == Qt::RightToLeft ? m_width - box.x() - box.width() : box.x();
        return {x * m_scale, box.y() * m_scale, box.width() * m_scale, box.height() * m_scale};
    }

    //! Height in points of `text` set in `width` points, wrapping when it is too long.
    qreal textHeight(const QString &text, const QFont &font, qreal width)
    {
        // boundingRect measures with the painter's current font, so it is set first. Measuring
        // thus changes the painter, which is why the drawing methods set their font again.
        m_painter.setFont(font);
        const qreal line = QFontMetricsF(font, m_painter.device()).height();
        // An empty text still takes one line, so a row with an empty value keeps its height.
        // Callers that want no space at all must skip the call, as the header does for the
        // cancelled mark.
        if (text.isEmpty())
            return line / m_scale;
        // The box is practically endless downwards, so the height is never cut. Wrapping comes
        // from the same option() as the drawing; other wrap settings here would make the measured
        // height disagree with the painted text.
        const QRectF bounds =
            m_painter.boundingRect(QRectF(0, 0, width * m_scale, 1e7), text, option(false));
        return qMax(line, bounds.height()) / m_scale;
    }

    //! Natural width in points of `text` on one line.
    qreal textWidth(const QString &text, const QFont &font) const
    {
        return QFontMetricsF(font, m_painter.device()).horizontalAdvance(text) / m_scale;
    }

    //! Draws `text` in `box` (points from the start edge), at its start or its end edge.
    void text(const QRectF &box, const QString &text, const QFont &font, const QColor &color,
              bool atEnd = false)
    {
        m_painter.setFont(font);
        m_painter.setPen(color);
        m_painter.drawText(toDevice(box), text, option(atEnd));
    }

    //! Like `text` for what the user typed (names, notes): placed at the same edge, but read in
    //! the direction of its own first letter, so that a Turkish note on an Arabic receipt keeps
    //! its full stop at its end.
    void userText(const QRectF &box, const QString &text, const QFont &font, const QColor &color,
                  bool atEnd = false)
    {
        m_painter.setFont(font);
        m_painter.setPen(color);
        QTextOption textOption = option(atEnd);
        // option() aligns with AlignAbsolute, so changing the direction alters the reading order
        // only and leaves the text at its edge.
        textOption.setTextDirection(directionOf(text));
        m_painter.drawText(toDevice(box), text, textOption);
    }

    //! A horizontal line of `thickness` points centred in a rule band starting at `top`.
    void rule(qreal top, qreal left, qreal width, qreal thickness, const QColor &color)
    {
        // Example: a rule 2 points thick in a band starting at 100 is drawn from 107 to 109.
        const qreal y = top + (kReceiptRuleBand - thickness) / 2;
        m_painter.fillRect(toDevice(QRectF(left, y, width, thickness)), color);
    }

    // An invalid fill leaves the box hollow, and an invalid border or a width of 0 draws no
    // outline. The painter is saved and restored so that the pen, brush and antialiasing do not
    // leak into later drawing.
    void roundedBox(const QRectF &box, qreal radius, const QColor &fill, const QColor &border = {},
                    qreal borderWidth = 0)
    {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing);
        if (border.isValid() && borderWidth > 0) {
            QPen pen(border);
            pen.setWidthF(borderWidth * m_scale);
            m_painter.setPen(pen);
        } else {
            m_painter.setPen(Qt::NoPen);
        }
        m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        // The border is stroked inside the box.
        const qreal inset = borderWidth / 2;
        // Qt centres a pen on its path, so half the border would fall outside. A border of 1 point
        // moves the path in by 0.5, and its outer edge meets the box.
        const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
        m_painter.drawRoundedRect(toDevice(inner), radius * m_scale, radius * m_scale);
        m_painter.restore();
    }

private:
    // The first strongly directed character decides; digits, spaces and punctuation are passed
    // over. "12 Kasa." reads left to right because of its K, while "12-34" has no letter and takes
    // the page's direction.
    Qt::LayoutDirection directionOf(const QString &text) const
    {
        for (const QChar c : text) {
            switch (c.direction()) {
            case QChar::DirL:
                return Qt::LeftToRight;
            case QChar::DirR:
            case QChar::DirAL:
                return Qt::RightToLeft;
            default:
                break;
            }
        }
        return m_direction;
    }

    QTextOption option(bool atEnd) const
    {
        const bool rightToLeft = m_direction == Qt::RightToLeft;
        // The end edge is the opposite of the start edge, hence the inequality: left-to-right
        // gives left at the start and right at the end, right-to-left gives right at the start and
        // left at the end.
        const Qt::Alignment side = (rightToLeft != atEnd) ? Qt::AlignRight : Qt::AlignLeft;
        QTextOption option(Qt::AlignAbsolute | side | Qt::AlignTop);
        option.setTextDirection(m_direction);
        // A single word wider than its box is broken inside the word, so long names and numbers
        // stay in their column.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }

    QPainter &m_painter;
    // Members are initialised in the order of their declaration: m_scale must stay above m_width,
    // whose initialiser divides by it.
    qreal m_scale;
    qreal m_width;
    Qt::LayoutDirection m_direction;
    QString m_family;
};

// Header row: the title at the start, the branch and creation time at the end, both centred
// on one another; returns its height.
qreal paintReceiptHeader(ReceiptSheet &sheet, const PaymentReceiptContent &content, qreal top)
{
    const QFont titleFont = sheet.font(22, true);
    const QFont cancelFont = sheet.font(11, true);
    const QFont branchFont = sheet.font(11, true);
    const QFont timeFont = sheet.font(9, false);

    // The extra point is slack, so that rounding between measuring and drawing does not wrap the
    // last word of the title.
    const qreal titleWidth = qMin(sheet.textWidth(content.title, titleFont) + 1, sheet.width());
    // The branch column takes what the title leaves, but at least a third of the sheet. With a
    // title of 150 points on 515, it gets 515 - 151 - 12 = 352.
    const qreal columnWidth =
        qMax(sheet.width() - titleWidth - kReceiptHeaderGap, sheet.width() / 3);
    const qreal titleHeight = sheet.textHeight(content.title, titleFont, titleWidth);
    const QString cancelText =
        content.cancelled ? receiptText(QStringLiteral("iptal_edilmis")) : QString();
    // The height is 0 here without a mark, because textHeight would reserve a line even for an
    // empty text.
    const qreal cancelHeight =
        cancelText.isEmpty() ? 0 : sheet.textHeight(cancelText, cancelFont, titleWidth);
    const qreal branchHeight = sheet.textHeight(content.branchName, branchFont, columnWidth);
    const qreal timeHeight = sheet.textHeight(content.createdAt, timeFont, columnWidth);

    const qreal startHeight = titleHeight + cancelHeight;
    const qreal endHeight = branchHeight + timeHeight;
    const qreal height = qMax(startHeight, endHeight);

    qreal y = top + (height - startHeight) / 2;
    sheet.text(QRectF(0, y, titleWidth, titleHeight), content.title, titleFont, Qt::black);
    if (!cancelText.isEmpty()) {
        sheet.text(QRectF(0, y + titleHeight, titleWidth, cancelHeight), cancelText, cancelFont,
                   receiptColor(0xD32F2F));
    }
    const qreal columnStart = sheet.width() - columnWidth;
    y = top + (height - endHeight) / 2;
    sheet.userText(QRectF(columnStart, y, columnWidth, branchHeight), content.branchName,
                   branchFont, Qt::black, true);
    sheet.text(QRectF(columnStart, y + branchHeight, columnWidth, timeHeight), content.createdAt,
               timeFont, receiptColor(0x757575), true);
    return height;
}

// Amount box: "meblag" over the amount, on teal for money in and light red for money out.
qreal paintReceiptAmount(ReceiptSheet &sheet, const PaymentReceiptContent &content, qreal top)
{
    constexpr qreal padX = 20;
    constexpr qreal padY = 16;
    const QFont labelFont = sheet.font(9, false);
    const QFont amountFont = sheet.font(24, true);
    const qreal inner = sheet.width() - 2 * padX;
    const qreal labelHeight = sheet.textHeight(content.amountLabel, labelFont, inner);
    const qreal amountHeight = sheet.textHeight(content.amountText, amountFont, inner);
    // The 4 is the gap between label and amount; it appears again where the amount is drawn, and
    // the two must change together. A long amount wraps and makes the box grow.
    const qreal height = padY + labelHeight + 4 + amountHeight + padY;

    sheet.roundedBox(QRectF(0, top, sheet.width(), height), 8,
                     receiptColor(content.collection ? 0xE0F2F1 : 0xFFEBEE));
    sheet.text(QRectF(padX, top + padY, inner, labelHeight), content.amountLabel, labelFont,
               receiptColor(0x757575));
    sheet.text(QRectF(padX, top + padY + labelHeight + 4, inner, amountHeight), content.amountText,
               amountFont, Qt::black);
    return height;
}

// Details box: one line per detail, a thin rule between two lines, inside a light frame.
qreal paintReceiptDetails(ReceiptSheet &sheet, const PaymentReceiptContent &content, qreal top)
{
    const QFont labelFont = sheet.font(10, true);
    const QFont valueFont = sheet.font(10, false);
    const qreal inner = sheet.width() - 2 * kReceiptDetailsPad;
    const qreal valueWidth = qMax(inner - kReceiptLabelCell, qreal(1));

    // Two passes: the frame is drawn before the texts and needs the full height, so every line is
    // measured first and its height kept for the second pass.
    QList<qreal> lineHeights;
    qreal height = 2 * kReceiptDetailsPad;
    for (const ReceiptDetailLine &line : content.details) {
        // A line is as tall as the taller of its two cells, so a wrapped note pushes the following
        // lines down.
        const qreal text = qMax(sheet.textHeight(line.label, labelFont, kReceiptLabelCell),
                                sheet.textHeight(line.value, valueFont, valueWidth));
        lineHeights.append(text + 2 * kReceiptLinePad);
        height += lineHeights.last();
    }
    // There is one band fewer than there are lines: 4 lines add 3 * 16 = 48 points. The check
    // keeps an empty list from subtracting a band.
    if (content.details.size() > 1)
        height += kReceiptRuleBand * qreal(content.details.size() - 1);

    sheet.roundedBox(QRectF(0, top, sheet.width(), height), 6, QColor(), receiptColor(0xE0E0E0), 1);
    qreal y = top + kReceiptDetailsPad;
    for (qsizetype i = 0; i < content.details.size(); ++i) {
        if (i > 0) {
            sheet.rule(y, kReceiptDetailsPad, inner, 0.5, receiptColor(0xEEEEEE));
            y += kReceiptRuleBand;
        }
        const ReceiptDetailLine &line = content.details.at(i);
        const qreal textTop = y + kReceiptLinePad;
        // Takes off the padding added in the first pass, which leaves the height of the text
        // alone.
        const qreal textHeight = lineHeights.at(i) - 2 * kReceiptLinePad;
        sheet.text(QRectF(kReceiptDetailsPad, textTop, kReceiptLabelCell, textHeight), line.label,
                   labelFont, receiptColor(0x616161));
        sheet.userText(
            QRectF(kReceiptDetailsPad + kReceiptLabelCell, textTop, valueWidth, textHeight),
            line.value, valueFont, Qt::black);
        y += lineHeights.at(i);
    }
    return height;
}

QString loadReceiptFamily()
{
    // Bundled files ("fonts" beside the program) come first, then Debian's fonts-roboto.
    const QString folders[] = {QStringLiteral("roboto"),
                               QStringLiteral("roboto/unhinted/RobotoTTF"),
                               QStringLiteral("roboto/hinted")};
    QString family;
    // Both faces are registered so that bold text can use the real bold file. A missing or
    // unreadable file is logged and skipped, and the other one can still supply the family.
    for (const QString &fileName :
         {QStringLiteral("Roboto-Regular.ttf"), QStringLiteral("Roboto-Bold.ttf")}) {
        QString path;
        for (const QString &folder : folders) {
            path = tmpl::AppFonts::findFontFile(folder, fileName);
            if (!path.isEmpty())
                break;
        }
        if (path.isEmpty()) {
            qCInfo(lcPaymentReceipt) << "[PaymentReceipt] font not found:" << fileName;
            continue;
        }
        // addApplicationFont returns -1 for a file it cannot load, and the family list of that id
        // is empty, so one check covers the failure.
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
        if (families.isEmpty()) {
            qCWarning(lcPaymentReceipt) << "[PaymentReceipt] unreadable font file:" << path;
            continue;
        }
        // The first file that loads names the family; the regular face comes first in the list.
        if (family.isEmpty())
            family = families.constFirst();
    }
    // With no file loaded, a Roboto installed on the system is used before the application's own
    // font.
    if (family.isEmpty() && QFontDatabase::hasFamily(QStringLiteral("Roboto")))
        family = QStringLiteral("Roboto");
    if (family.isEmpty()) {
        qCInfo(lcPaymentReceipt)
            << "[PaymentReceipt] Roboto missing; the application font stands in";
        family = QGuiApplication::font().family();
    }
    return family;
}

// Kept out of the printing coroutine: the logging macro's locals must not live in its frame.
void logReceiptFailure(const QString &reason)
{
    qCWarning(lcPaymentReceipt).noquote() << "[PaymentReceipt] printing failed:" << reason;
}

void showReceiptError(const QString &reason)
{
    const QString text = receiptText(QStringLiteral("yazdirma_hatasi")) + u": " + reason;
    core::MessageDialog::show(text, core::MessageDialogType::error);
}

} // namespace

PaymentReceiptContent paymentReceiptContent(const QJsonObject &payment,
                                            Qt::LayoutDirection direction)
{
    PaymentReceiptContent content;
    content.direction = direction;
    // Anything but "in", a missing direction included, is printed as an outgoing payment.
    content.collection = payment.value(u"direction").toString() == u"in";
    content.cancelled = payment.value(u"cancel").toBool(false);
    content.title = receiptCapitals(
        receiptText(content.collection ? QStringLiteral("tahsilat") : QStringLiteral("odeme")));
    content.branchName = payment.value(u"sube").toObject().value(u"branchName").toString();
    content.createdAt = receiptDate(payment.value(u"createdAt"));

    const QString sign =
        payment.value(u"parabirimi").toObject().value(u"currencyIcon").toString().trimmed();
    // A missing or blank currency sign falls back to the lira sign, so the amount is never printed
    // without one.
    content.currencySign = sign.isEmpty() ? kReceiptLira : sign;
    content.amount = receiptAmount(payment.value(u"total"));
    content.amountLabel = receiptText(QStringLiteral("meblag"));
    content.amountText = tmpl::Template::toMoney(content.amount) + u' ' + content.currencySign;

    content.sourceText = receiptSourceText(payment);
    content.accountName = receiptAccountName(payment);

    // Only the kind of source is printed: register and account names stay on the page.
    content.details.append(
        receiptLine(QStringLiteral("tarih"), receiptDate(payment.value(u"tarih"))));
    // The account, document number and note rows appear only when they have text; date, source and
    // id are added in every case.
    if (!content.accountName.isEmpty())
        content.details.append(receiptLine(QStringLiteral("cari_hesap"), content.accountName));
    content.details.append(receiptLine(QStringLiteral("kaynak"), content.sourceText));
    const QString documentNo = core::jsonValueText(payment.value(u"evrakNo")).trimmed();
    if (!documentNo.isEmpty())
        content.details.append(receiptLine(QStringLiteral("evrak_no"), documentNo));
    const QString note = core::jsonValueText(payment.value(u"note")).trimmed();
    if (!note.isEmpty())
        content.details.append(receiptLine(QStringLiteral("aciklama"), note));
    content.details.append(
        receiptLine(QStringLiteral("id"), core::jsonValueText(payment.value(u"objectId"))));
    return content;
}

// Takes the reading direction the application has at the time of the call.
PaymentReceiptContent paymentReceiptContent(const QJsonObject &payment)
{
    return paymentReceiptContent(payment, QGuiApplication::layoutDirection());
}

QPageLayout paymentReceiptPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kReceiptMargin, kReceiptMargin, kReceiptMargin, kReceiptMargin),
                       QPageLayout::Point);
}

// Needs a running QGuiApplication, as the font database does. A fallback chosen on the first call
// also stays for the whole run.
QString paymentReceiptFontFamily()
{
    // Registered once per run; the font database keeps the files for the application's life.
    static const QString family = loadReceiptFamily();
    return family;
}

bool paintPaymentReceipt(QPagedPaintDevice &device, const PaymentReceiptContent &content)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setLayoutDirection(content.direction);
    // Created only after begin() has succeeded: the sheet measures through painter.device(), which
    // is null on an inactive painter.
    ReceiptSheet sheet(painter, device, content.direction);

    qreal y = 0;
    y += paintReceiptHeader(sheet, content, y);
    y += 6;
    sheet.rule(y, 0, sheet.width(), 2, Qt::black);
    // The band of the rule plus a gap of 16: the amount box starts 32 points below the top of the
    // band.
    y += kReceiptRuleBand + 16;
    y += paintReceiptAmount(sheet, content, y);
    y += 20;
    paintReceiptDetails(sheet, content, y);
    // end() is called by hand because its result is part of the answer, and because painting must
    // be finished before the caller gives the device up.
    return painter.end();
}

// The parameters are taken by value because the coroutine outlives the call: references could
// dangle after the suspension. The QPointer turns null by itself if the widget is destroyed.
QCoro::Task<bool> printPaymentReceipt(QPointer<QWidget> context, QJsonObject payment)
{
    try {
        if (payment.isEmpty()) {
            showReceiptError(receiptText(QStringLiteral("makbuz_odeme_yok")));
            co_return false;
        }
        // Built before the wait, so the receipt keeps the texts and direction that applied when
        // printing was asked for.
        const PaymentReceiptContent content = paymentReceiptContent(payment);
        widget::PrintJob job{QStringLiteral("makbuz"), paymentReceiptPageLayout()};
        QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
            widget::PrintSeams::printer().open(context, std::move(job));
        std::unique_ptr<QPagedPaintDevice> device = co_await std::move(opening);
        if (!device)
            co_return false; // the dialog was closed: nothing printed, nothing to say
        const bool painted = paintPaymentReceipt(*device, content);
        // The printer is asked only after successful painting, and before the reset below, since
        // the question needs the device alive.
        const bool handedOver = painted && widget::PrintSeams::printer().succeeded(*device);
        // The job is submitted when its device goes.
        device.reset();
        // Covers both a failed painting and a printer that reports no success.
        if (!handedOver) {
            logReceiptFailure(QStringLiteral("the printer did not take the job"));
            showReceiptError(receiptText(QStringLiteral("yazdirma_basarisiz")));
            co_return false;
        }
        core::MessageDialog::show(receiptText(QStringLiteral("makbuz_yazdirildi")),
                                  core::MessageDialogType::success);
        co_return true;
    } catch (const std::exception &error) {
        const QString reason = QString::fromUtf8(error.what());
        logReceiptFailure(reason);
        // The message is shown without waiting for it: C++ does not allow co_await inside a catch
        // handler.
        showReceiptError(reason);
        co_return false;
    }
}

} // namespace finans

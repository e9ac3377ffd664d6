/*
 * Turns the records of an order and its lines, links and invoices into plain values that a page
 * can show without deciding anything itself. The order and its lines are first reduced to flags,
 * and those flags together with the invoices, the open balance and two rights decide what the side
 * column holds. Links and invoices become rows of finished text, colour and size. The two size
 * functions repeat the row builders' conditions without making their texts, so a builder and its
 * size function have to change together. Nothing here keeps state between calls.
 */
#include "module/muhasebe/view/siparis/siparis_detay_rows.h"

#include "core/i18n/lang.h"
#include "module/muhasebe/constants/efatura_constants.h"
#include "module/muhasebe/notifier/siparis_detay_notifier.h"
#include "template/template.h"

#include <QJsonObject>

namespace muhasebe {

using core::Lang;

namespace {

const QColor kDetayRed(0xF4, 0x43, 0x36);
const QColor kDetayOrange(0xFF, 0x98, 0x00);
const QColor kDetayDarkOrange(0xE6, 0x51, 0x00);
const QColor kDetayGrey(0x9E, 0x9E, 0x9E);
const QColor kDetayFrameGrey(0xE0, 0xE0, 0xE0);
const QColor kDetayDarkGreen(0x2E, 0x7D, 0x32);
const QColor kDetayPurple(0x8E, 0x24, 0xAA);
const QColor kDetayBlue(0x19, 0x76, 0xD2);

// A missing field, a null or a value that is not a JSON boolean reads as false, so a number 1 or a
// string "true" does not set a flag.
bool detayFlag(const core::ServerRecord &record, const char *key)
{
    return record.get(QString::fromLatin1(key)).toBool(false);
}

// An amount that is missing or cannot be read becomes zero. The tests against `core::Money()`
// below therefore treat an unknown amount like one with nothing in it.
core::Money detayMoney(const core::ServerRecord &record, const char *key)
{
    return SiparisDetayNotifier::moneyOf(record.get(QString::fromLatin1(key)))
        .value_or(core::Money());
}

// Takes the colour by value, so the shared constant keeps its full alpha. 26 of 255 is about a
// tenth, enough to tint the ground and leave the text readable.
QColor faint(QColor color)
{
    color.setAlpha(26);
    return color;
}

QString plainMoney(const core::ServerRecord &record, const char *key)
{
    return tmpl::Template::toMoney(detayMoney(record, key));
}

// A link counts as direct when its own `orderId` is this order. A link that carries another
// order's id, or none, is shown as connected automatically.
RowText linkLine(const core::ServerRecord &link, const QString &siparisId)
{
    const bool direct = link.get(QStringLiteral("orderId")).toString() == siparisId;
    if (direct)
        return {Lang::txt(QStringLiteral("direk_baglanti")), kDetayRed, 12, 700};
    return {Lang::txt(QStringLiteral("otomatik_baglandi")), kDetayGrey, 12};
}

} // namespace

// Needs both the order and its lines, since whether it can be invoiced depends on each. With two
// lines, one with 0 left and one with 50 left but marked `noInvoice`, no line qualifies and
// `invoiceable` stays false. Clear that mark and the 50 makes it true, unless the order itself is
// excluded, on credit or a system record.
SiparisFlags siparisFlagsOf(const std::optional<core::ServerRecord> &order,
                            const QList<core::ServerRecord> &items)
{
    SiparisFlags flags;
    if (!order)
        return flags;
    flags.cancelled = detayFlag(*order, "remove");
    flags.creditOrSystem =
        order->get(QStringLiteral("type")).toString() == QLatin1String("credit") ||
        detayFlag(*order, "isSystemRecord");
    flags.noInvoice = detayFlag(*order, "noInovice");
    const bool lineLeft =
        std::any_of(items.begin(), items.end(), [](const core::ServerRecord &item) {
            return !detayFlag(item, "noInvoice") && detayMoney(item, "kalanTutar") > core::Money();
        });
    flags.invoiceable = lineLeft && !flags.noInvoice && !flags.creditOrSystem;
    return flags;
}

// Without an order everything stays false, the summary included, so the caller gets an empty
// column. A cancelled order loses its actions and its invoice button but can still list its
// invoices, because that panel does not look at `cancelled`.
SideColumn sideColumnOf(const std::optional<core::ServerRecord> &order,
                        const QList<core::ServerRecord> &items,
                        const QList<core::ServerRecord> &invoices, core::Money openBalance,
                        bool canCollect, bool canPlan)
{
    SideColumn side;
    if (!order)
        return side;
    const SiparisFlags flags = siparisFlagsOf(order, items);
    side.cancelledNotice = flags.cancelled;
    side.invoiceButton = !flags.cancelled && flags.invoiceable;
    side.actionsPanel = !flags.cancelled;
    if (side.actionsPanel) {
        // An open balance of zero or less offers neither collection nor an instalment plan,
        // whatever rights the user holds.
        const bool open = openBalance > core::Money();
        side.collect = open && canCollect;
        side.instalment = open && canPlan;
        side.moneyDivider = side.collect || side.instalment;
        side.credit = !flags.creditOrSystem;
        side.edit = !flags.creditOrSystem;
        // Cancelling is offered while the order has no invoice. One invoice in the list is enough
        // to take the button away.
        side.cancel = invoices.isEmpty();
    }
    side.invoicesPanel = !flags.creditOrSystem && !flags.noInvoice;
    side.summary = true;
    return side;
}

// The exclusion mark is tested first, so a line that is left out shows the include button even
// when part of it was invoiced. After that, any invoiced amount above zero removes the exclude
// button: 0 invoiced gives `amountAndExclude`, 10 gives `amount`.
LineInvoicing lineInvoicingOf(const core::ServerRecord &line)
{
    if (detayFlag(line, "noInvoice"))
        return LineInvoicing::include;
    return detayMoney(line, "faturalanmisToplamTutar") > core::Money()
               ? LineInvoicing::amount
               : LineInvoicing::amountAndExclude;
}

// Lines are appended from the top in the order they are painted. A line added, dropped or resized
// here needs the same change at the same place in `paymentLineSizes`, since the row's height is
// reckoned from that list and not from these lines.
LinkRow paymentRow(const core::ServerRecord &link, const QString &siparisId)
{
    const bool cancelled = detayFlag(link, "cancel");
    LinkRow row;
    row.frame = cancelled ? kDetayRed : kDetayFrameGrey;
    row.ground = cancelled ? faint(kDetayRed) : QColor(Qt::transparent);
    row.openId = link.get(QStringLiteral("paymentId")).toString();
    const QString linked = plainMoney(link, "baglananTutar");
    row.lines.append({{cancelled ? QStringLiteral("✕") : QStringLiteral("✓"),
                       cancelled ? kDetayRed : kDetayDarkGreen, 16, 700},
                      {linked + u' ' + Lang::txt(QStringLiteral("siparise_baglandi")),
                       cancelled ? kDetayRed : kDetayDarkGreen, 16, 600, cancelled}});
    const QString whole = plainMoney(link, "amount");
    // The payment's whole amount gets its own line when it reads differently from the linked part,
    // as when 100 of a payment of 250 went to this order. When both read the same, the line would
    // say nothing new.
    if (whole != linked)
        row.lines.append({{whole + u' ' + Lang::txt(QStringLiteral("toplam_odeme_meblag")),
                           cancelled ? kDetayRed : QColor(), 12, 400, cancelled}});
    row.right = {SiparisDetayNotifier::formatPattern(link.get(QStringLiteral("base_date")),
                                                     QStringLiteral("dd-MM-yyyy")),
                 kDetayGrey, 12};
    QList<RowText> source{{Lang::txt(QStringLiteral("kaynak")) + QStringLiteral(": ") +
                           link.get(QStringLiteral("source")).toString()}};
    const QString kasa =
        link.get(QStringLiteral("kasa")).toObject().value(QStringLiteral("name")).toString();
    if (!kasa.isEmpty())
        source.append({QStringLiteral("      ") + Lang::txt(QStringLiteral("kasa")) +
                       QStringLiteral(": ") + kasa});
    row.lines.append(source);
    const QString note = link.get(QStringLiteral("note")).toString();
    if (!note.isEmpty())
        row.lines.append(
            {{Lang::txt(QStringLiteral("not")) + QStringLiteral(": ") + note, kDetayGrey}});
    const QString reason = link.get(QStringLiteral("cancelMessage")).toString();
    if (cancelled && !reason.isEmpty())
        row.lines.append(
            {{Lang::txt(QStringLiteral("iptal_nedeni")) + QStringLiteral(": ") + reason,
              kDetayRed}});
    row.lines.append({linkLine(link, siparisId)});
    return row;
}

// The comparison is strict, so an instalment due exactly at `now` is not yet overdue. A missing or
// invalid date gives false as well.
bool instalmentOverdue(const core::ServerRecord &link, const QDateTime &now)
{
    // An unreadable due date is never overdue.
    try {
        const std::optional<QDateTime> due =
            tmpl::Template::toDate(link.get(QStringLiteral("vadeTarih")));
        return due && due->isValid() && *due < now;
    } catch (const std::exception &) {
        return false;
    }
}

LinkRow instalmentRow(const core::ServerRecord &link, const QString &siparisId,
                      const SiparisDetayNotifier &notifier, const QDateTime &now)
{
    const bool cancelled = detayFlag(link, "cancel");
    const bool overdue = instalmentOverdue(link, now);
    LinkRow row;
    // Cancelled is tested before overdue, so a cancelled instalment whose date has passed gets the
    // red frame and not the orange one. The ground below follows the same order and must keep to
    // it.
    row.frame = cancelled ? kDetayRed : overdue ? kDetayOrange : kDetayFrameGrey;
    row.ground = cancelled ? faint(kDetayRed)
                 : overdue ? faint(kDetayOrange)
                           : QColor(Qt::transparent);
    row.openId = link.objectId();
    const core::Money linked = detayMoney(link, "baglananToplam");
    const core::Money whole = detayMoney(link, "tutar");
    row.lines.append({{notifier.formatCurrency(linked) + u' ' +
                           Lang::txt(QStringLiteral("bu_siparise_baglandi")),
                       QColor(), 16, 600, cancelled}});
    if (linked != whole)
        row.lines.append({{notifier.formatCurrency(whole) + u' ' +
                               Lang::txt(QStringLiteral("ana_taksit_bedeli")),
                           kDetayGrey, 12}});
    row.right = {SiparisDetayNotifier::formatDate(link.get(QStringLiteral("vadeTarih"))),
                 overdue ? kDetayDarkOrange : kDetayGrey, 13, overdue ? 600 : 400};
    row.lines.append(
        {{Lang::txt(QStringLiteral("odenen")) + QStringLiteral(": ") +
          notifier.formatCurrency(detayMoney(link, "baglananOdenenToplam"))},
         {QStringLiteral("      ") + Lang::txt(QStringLiteral("kalan")) + QStringLiteral(": ") +
          notifier.formatCurrency(detayMoney(link, "baglananKalanToplam"))}});
    const QString description = link.get(QStringLiteral("description")).toString();
    if (!description.isEmpty())
        row.lines.append(
            {{Lang::txt(QStringLiteral("aciklama")) + QStringLiteral(": ") + description,
              kDetayGrey}});
    row.lines.append({linkLine(link, siparisId)});
    return row;
}

// Holds one size for each line `paymentRow` appends, in the same order, with the largest size
// standing for a line of several texts. A payment partly linked, with a note and not cancelled,
// gives 16, 12, 13, 13, 12; one with neither gives 16, 13, 12.
QList<int> paymentLineSizes(const core::ServerRecord &link)
{
    QList<int> sizes{16};
    if (detayMoney(link, "amount") != detayMoney(link, "baglananTutar"))
        sizes.append(12);
    sizes.append(13);
    if (!link.get(QStringLiteral("note")).toString().isEmpty())
        sizes.append(13);
    if (detayFlag(link, "cancel") &&
        !link.get(QStringLiteral("cancelMessage")).toString().isEmpty())
        sizes.append(13);
    sizes.append(12);
    return sizes;
}

// Follows `instalmentRow` line by line: linked amount, whole amount if it differs, paid and left,
// description if there is one, link kind. There is no size for a cancel reason, because that row
// does not show one.
QList<int> instalmentLineSizes(const core::ServerRecord &link)
{
    QList<int> sizes{16};
    if (detayMoney(link, "baglananToplam") != detayMoney(link, "tutar"))
        sizes.append(12);
    sizes.append(13);
    if (!link.get(QStringLiteral("description")).toString().isEmpty())
        sizes.append(13);
    sizes.append(12);
    return sizes;
}

InvoiceRow invoiceRowOf(const core::ServerRecord &invoice)
{
    InvoiceRow row;
    const QString type = invoice.get(QStringLiteral("documentType")).toString();
    const bool archive = type == QLatin1String("eArchive");
    const QJsonValue statusValue = invoice.get(QStringLiteral("eFaturaStatus"));
    // A status that is not a number becomes "no code" and not 0, so the lookups below can tell an
    // absent status from a real one.
    const EFaturaConstants::Code code =
        statusValue.isDouble() ? EFaturaConstants::Code(statusValue.toInt()) : std::nullopt;
    // Electronic documents carry their number in another field than the rest. If the chosen field
    // is empty the row shows "-", without trying the other field.
    const QString number = (type == QLatin1String("eInvoice") || archive)
                               ? invoice.get(QStringLiteral("eInvoiceNumber")).toString()
                               : invoice.get(QStringLiteral("faturaNo")).toString();
    row.number = number.isEmpty() ? QStringLiteral("-") : number;
    row.typeBadge = type;
    row.badgeColor = archive ? kDetayPurple : kDetayBlue;
    row.date = SiparisDetayNotifier::formatDate(invoice.get(QStringLiteral("invoiceDate")));
    row.statusColor = archive ? EFaturaConstants::getGidenEArsivStatusColor(code)
                              : EFaturaConstants::getGidenEFaturaStatusColor(code);
    row.statusIcon = archive ? EFaturaConstants::getGidenEArsivStatusIcon(code)
                             : EFaturaConstants::getGidenEFaturaStatusIcon(code);
    // A paper document has no electronic status to name, so its label stays empty and the page
    // shows the date alone. The colour and the icon are still filled in.
    if (type != QLatin1String("paper"))
        row.statusLabel = archive ? EFaturaConstants::getGidenEArsivStatusLabel(code)
                                  : EFaturaConstants::getGidenEFaturaStatusLabel(code);
    row.amount = tmpl::Template::toMoney(detayMoney(invoice, "faturaToplami"));
    row.objectId = invoice.objectId();
    return row;
}

} // namespace muhasebe

/*
 * Shows a phone number as a tappable label and builds the chat link for it. The constructor
 * formats the number once into m_text, and the clipboard, the dialog title and the link all read
 * that text. A left-button release inside the widget leads to openOptions(), whose two buttons
 * close the dialog before they act. The link is made in two steps: chatPhoneNumber() brings the
 * number into international form, and chatLink() checks the base address and appends the encoded
 * number.
 */
#include "widget/model/s_phone.h"

#include "core/settings/setting_controller.h"
#include "template/template.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"
#include "widget/style/icons.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace widget {

namespace {

QPushButton *optionButton(IconData icon, const QColor &iconColor, const QString &text,
                          QWidget *parent)
{
    // Icon glyph, a 12-wide gap, then the label.
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(12, 4, 12, 4);
    auto *glyph = new QLabel(QString::fromUcs4(&icon.codePoint, 1), button);
    glyph->setFont(QFont(style::iconFamily()));
    if (iconColor.isValid())
        glyph->setStyleSheet(QStringLiteral("color:") + iconColor.name() + u';');
    row->addWidget(glyph);
    row->addSpacing(12);
    auto *label = new QLabel(text, button);
    label->setObjectName(QStringLiteral("optionLabel"));
    row->addWidget(label, 1);
    // QPushButton takes its size hint from its own text, which is empty here, and not from the
    // layout inside it, so the row needs explicit minimum sizes.
    button->setMinimumHeight(36);
    button->setMinimumWidth(180);
    return button;
}

} // namespace

SPhone::SPhone(const QVariant &number, const TextStyle &textStyle, QWidget *parent)
    : QWidget(parent)
    , m_text(tmpl::Template::toPhone(number))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A blank number leaves the widget without label or hand cursor, and the cleared text makes
    // openOptions() do nothing.
    if (m_text.trimmed().isEmpty()) {
        m_text.clear();
        return;
    }
    // The label gets the phoneInText() form, while m_text keeps the toPhone() form for the
    // clipboard and the link.
    m_label = new ShrinkLabel(tmpl::Template::phoneInText(m_text), this);
    m_label->setMaxLines(1);
    m_label->setFontSizeRange(7, 14);
    m_label->setWeight(textStyle.weight);
    if (textStyle.color.isValid())
        m_label->setColor(textStyle.color);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    layout->addWidget(m_label);
    setCursor(Qt::PointingHandCursor);
}

QString chatPhoneNumber(const QString &number)
{
    QString compact = number.trimmed();
    compact.removeIf([](QChar c) { return c.isSpace(); });
    if (compact.startsWith(u'0'))
        compact.remove(0, 1);
    if (compact.isEmpty())
        return {};
    // The order of the steps matters: "90 532 123 45 67" gets its "+" here and so skips the next
    // step, which would otherwise put a second country code before it. "532 123 45 67" passes here
    // and gets "+90" below.
    if (compact.startsWith(QLatin1String("90")))
        compact.prepend(u'+');
    if (!compact.startsWith(u'+'))
        compact.prepend(QLatin1String("+90"));
    return compact;
}

QUrl chatLink(const QString &number, const QString &baseAddress)
{
    const QString international = chatPhoneNumber(number);
    const QUrl base(baseAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    // Only a web address with a host passes, so a base with a scheme such as "file" gives an
    // invalid link even for a good number.
    if (international.isEmpty() || !base.isValid() || base.host().isEmpty() ||
        (scheme != u"http" && scheme != u"https"))
        return {};
    // The number is data from the server: it cannot add path segments, a query or a fragment.
    // Behind a query ("...send?phone=") a plain "+" would read as a blank, so it is encoded.
    const QByteArray segment =
        QUrl::toPercentEncoding(international, base.hasQuery() ? QByteArray() : QByteArray("+"));
    // The number is appended directly to the text of the base, so the base must already end where
    // the number belongs, in a slash or in "phone=".
    return QUrl(base.toString() + QString::fromLatin1(segment), QUrl::StrictMode);
}

QString chatLinkBase()
{
    return core::SettingController::configuredChatLinkBaseUrl();
}

QString SPhone::whatsAppUrl(const QString &shownText)
{
    return chatLink(shownText, chatLinkBase()).toString();
}

void SPhone::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openOptions();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SPhone::openOptions()
{
    // m_dialog becomes null by itself once the closed dialog is deleted, so a further tap opens a
    // new one, but never a second beside the first.
    if (m_text.isEmpty() || m_dialog)
        return;
    auto *dialog = new QDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(m_text);
    auto *column = new QVBoxLayout(dialog);
    auto *title = new QLabel(m_text, dialog);
    title->setFont(style::font(16, 500));
    column->addWidget(title);
    m_copy = optionButton(Icons::contentCopy, {}, QStringLiteral("Kopyala"), dialog);
    m_whatsApp =
        optionButton(Icons::chat, QColor(0x25, 0xD3, 0x66), QStringLiteral("WhatsApp"), dialog);
    column->addWidget(m_copy);
    column->addWidget(m_whatsApp);
    // The dialog belongs to the window and can outlive this widget, for instance when a list
    // rebuilds its rows, so the handlers check a guarded pointer before they read the number.
    QPointer<SPhone> self(this);
    connect(m_copy, &QPushButton::clicked, dialog, [self, dialog] {
        // Closing only schedules the deletion, so the running handler and its captures stay valid
        // until it returns.
        dialog->close();
        if (!self)
            return;
        QGuiApplication::clipboard()->setText(self->m_text);
        ToastLayer::of(self)->show(QStringLiteral("Numara kopyalandı"), QColor(0x32, 0x32, 0x32),
                                   4000);
    });
    connect(m_whatsApp, &QPushButton::clicked, dialog, [self, dialog] {
        dialog->close();
        if (!self)
            return;
        // The launcher refuses what the platform cannot open; then nothing happens.
        UrlLauncher::open(chatLink(self->m_text, chatLinkBase()));
    });
    m_dialog = dialog;
    dialog->open();
}

} // namespace widget

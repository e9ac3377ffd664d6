/*
 * Builds the whole page once in the constructor and from then on only writes the notifier's state
 * into the existing widgets. The notifier holds the state; its `changed` signal runs refresh,
 * which ends by calling rebuildTemplates for the one part whose widgets are replaced. Input goes
 * the other way: a tile hands its text to the notifier, the send button asks it for the
 * confirmation, and the message panel works on the notifier's own text controller.
 */
#include "module/sms/view/profile/sv_bireysel_sms.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/notification/public/bulk_filters.h"
#include "module/sms/notifier/sv_bireysel_sms_notifier.h"
#include "module/sms/view/sms_counter_panel.h"
#include "module/sms/view/sms_pages.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sms {

using core::Lang;
using notification::filterSection;

namespace bireyselpage {

// Members of the page have to write the namespace: inside a QObject class a bare tr finds the
// class's own static tr, which does not look up Lang keys.
QString tr(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

//! A panel heading with its icon.
QWidget *heading(const QString &iconName, const QString &text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *icon = new QLabel(row);
    // Rendered once, with the scheme colour and pixel ratio at hand while the page is being built;
    // nothing here paints the icon again later.
    icon->setPixmap(tmpl::MaterialIcon::pixmap(iconName, widget::style::scheme().primary, 22,
                                               row->devicePixelRatioF()));
    layout->addWidget(icon);
    layout->addWidget(notification::filterHeading(text), 1);
    return row;
}

//! A caption over its value.
QWidget *labelled(const QString &caption, QLabel *value)
{
    // AlignAbsolute below stops Qt from mirroring the alignment. In a right-to-left layout Qt
    // swaps left and right, so the AlignRight picked for that case would otherwise end up on the
    // left, away from its caption.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *label = new QLabel(caption, box);
    label->setFont(widget::style::font(12));
    column->addWidget(label);
    value->setFont(widget::style::font(15, 600));
    // A Latin name or a number has no direction of its own: at the start edge, under its
    // caption.
    value->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    // The value label arrives without a parent. The box owns it from here, while the page keeps
    // its pointer to set the text in refresh.
    value->setParent(box);
    column->addWidget(value);
    return box;
}

} // namespace bireyselpage

SvBireyselSms::SvBireyselSms(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new SvBireyselSmsNotifier(this))
{
    setObjectName(QStringLiteral("svBireyselSms"));
    m_notifier->setContext(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    // The content follows the viewport's width, which lets the wrapping labels reflow and the
    // recipient grid change between one and two columns.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);

    // 1. The recipient: side by side from the medium width up, one under the other below.
    auto *recipient = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(recipient);
    grid->setGutters(16, 8);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("smsAliciAdi"));
    m_phone = new QLabel;
    m_phone->setObjectName(QStringLiteral("smsAliciTelefon"));
    // The spans count twelfths of a row: 12 fills a row, so the two boxes stack, while 6 + 6 = 12
    // puts both in one.
    grid->addWidget(bireyselpage::labelled(bireyselpage::tr("ad_soyad"), m_name),
                    {.xs = 12, .md = 6});
    grid->addWidget(bireyselpage::labelled(bireyselpage::tr("telefon_numarasi"), m_phone),
                    {.xs = 12, .md = 6});
    column->addWidget(filterSection(
        bireyselpage::heading(QStringLiteral("person"), bireyselpage::tr("alici_bilgileri")),
        recipient, QStringLiteral("bolumAlici")));

    // 2. The ready texts, rebuilt when they change (the member's name arrives with init).
    m_templates = new QWidget;
    // The layout has to exist from the start: rebuildTemplates reaches it through
    // m_templates->layout(), both to clear the old tiles and to add new ones, without a null
    // check.
    auto *templateColumn = new QVBoxLayout(m_templates);
    templateColumn->setContentsMargins(0, 0, 0, 0);
    templateColumn->setSpacing(6);
    column->addWidget(filterSection(
        bireyselpage::heading(QStringLiteral("message"), bireyselpage::tr("mesaj_sablonlari")),
        m_templates, QStringLiteral("bolumSablonlar")));

    // 3. The message with its counter.
    m_panel = new SmsCounterPanel(m_notifier->messageController());
    column->addWidget(filterSection(notification::filterHeading(bireyselpage::tr("sms_icerigi")),
                                    m_panel, QStringLiteral("bolumSmsIcerigi")));

    // 4. The send.
    auto *sendBox = new QWidget;
    auto *sendColumn = new QVBoxLayout(sendBox);
    sendColumn->setContentsMargins(10, 10, 10, 20);
    sendColumn->setSpacing(8);
    m_progress = widget::busyBar(QString(), sendBox);
    m_progress->setObjectName(QStringLiteral("bireyselSmsYukleniyor"));
    m_progress->setFixedHeight(4);
    sendColumn->addWidget(m_progress);
    // Captured by the button's callback in place of `this`; it turns null once the page is
    // destroyed.
    QPointer<SvBireyselSms> self = this;
    m_send = new widget::SButton(bireyselpage::tr("sms_gonder"),
                                 {.onTab =
                                      [self] {
                                          // refresh also disables the button while loading.
                                          // Testing the state again here keeps a press that still
                                          // gets through from starting another confirmation.
                                          if (!self || self->m_notifier->isLoading())
                                              return;
                                          core::fireAndForget(
                                              self->m_notifier->showSendConfirmationDialog(self),
                                              "single sms confirmation");
                                      },
                                  .width = widget::SButton::fill,
                                  .height = 50});
    m_send->setObjectName(QStringLiteral("bireyselSmsGonder"));
    sendColumn->addWidget(m_send);
    auto *note = new QLabel(bireyselpage::tr("sms_gonder_uyari"), sendBox);
    note->setObjectName(QStringLiteral("bireyselSmsUyari"));
    note->setFont(widget::style::font(12));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    sendColumn->addWidget(note);
    column->addWidget(sendBox);
    column->addStretch(1);

    // Handed over only when its layout is complete; the scroll area then owns the content.
    scroll->setWidget(content);
    root->addWidget(scroll);

    // Connected after every widget exists, because refresh uses all of them without null checks.
    // The direct call fills the page before the first signal.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &SvBireyselSms::refresh);
    refresh();
    // Started last, so a change announced while init is still running already reaches refresh.
    // `member` is moved from here and must not be read afterwards.
    core::fireAndForget(m_notifier->init(std::move(member)), "single sms init");
}

// Nothing is deleted by hand: the notifier and the widgets sit below the page in Qt's parent tree
// and go with it.
SvBireyselSms::~SvBireyselSms() = default;

// Writes the full state each time rather than a difference, so it can run at any moment and any
// number of times with the same result.
void SvBireyselSms::refresh()
{
    m_name->setText(m_notifier->userName());
    m_phone->setText(tmpl::Template::phoneInText(m_notifier->phoneNumber()));
    m_panel->setOptOut(m_notifier->redSmsKod(), m_notifier->redSmsNumara());
    // Read once, so the bar, the caption and the button's enabled state agree within one pass.
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    m_send->label()->setText(bireyselpage::tr(loading ? "gonderiliyor" : "sms_gonder"));
    m_send->setEnabled(!loading);
    rebuildTemplates();
}

// refresh runs on every change, including those that leave the ready texts alone. The comparison
// keeps the tiles then, so a tile is not destroyed under the mouse for an unrelated change.
// m_templatesShown starts empty, so an empty first list builds nothing.
void SvBireyselSms::rebuildTemplates()
{
    const QStringList texts = m_notifier->getMessageTemplates();
    if (texts == m_templatesShown)
        return;
    m_templatesShown = texts;
    // The old tiles go first; otherwise they would stay above the new ones and names such as
    // "smsSablon0" would occur twice.
    widget::clearLayout(m_templates->layout());
    QPointer<SvBireyselSms> self = this;
    const widget::SchemeColors scheme = widget::style::scheme();
    for (int i = 0; i < texts.size(); ++i) {
        auto *tile = new QPushButton(m_templates);
        tile->setObjectName(QStringLiteral("smsSablon%1").arg(i));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tile->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:6px;}"
                           "QPushButton:hover{border-color:%3;}")
                .arg(scheme.primaryContainerOrPrimary().name(QColor::HexArgb),
                     widget::style::withOpacity(scheme.primary, 0.25).name(QColor::HexArgb),
                     scheme.primary.name(QColor::HexArgb)));
        // A long text wraps inside the tile instead of widening the page.
        auto *label = new QLabel(texts.at(i), tile);
        label->setWordWrap(true);
        // The label covers most of the tile. Letting mouse events through gives the button its
        // clicks and hover.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;")
                                 .arg(scheme.textColor().name(QColor::HexArgb)));
        auto *inner = new QHBoxLayout(tile);
        inner->setContentsMargins(12, 8, 12, 8);
        inner->addWidget(label);
        tile->setMinimumHeight(44);
        // Each tile carries its own copy of the text, since the list is local to this call and
        // gone when a click comes.
        const QString text = texts.at(i);
        connect(tile, &QPushButton::clicked, this, [self, text] {
            if (self)
                self->m_notifier->setMessageFromTemplate(text);
        });
        m_templates->layout()->addWidget(tile);
    }
}

// The page is created without a parent, so the caller has to place it in one or delete it.
QWidget *newSvBireyselSms(const core::ServerRecord &member)
{
    return new SvBireyselSms(member);
}

} // namespace sms

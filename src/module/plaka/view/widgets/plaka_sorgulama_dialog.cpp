#include "module/plaka/view/widgets/plaka_sorgulama_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/plaka/model/plaka_rules.h"
#include "module/plaka/notifier/plaka_notifier.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

namespace plaka {

using core::Lang;

namespace {

const QColor kPlGreen(0x4c, 0xaf, 0x50);
const QColor kPlRed(0xf4, 0x43, 0x36);

} // namespace

PlakaSorgulamaDialog::PlakaSorgulamaDialog(PlakaNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("plakaSorgulama"));
    setMinimumWidth(420);
    const widget::SchemeColors colors = widget::style::scheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    column->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("plaka_no")), 14, true, colors.onSurface, this));
    m_plate = new QLineEdit(this);
    m_plate->setObjectName(QStringLiteral("sorgulanacakPlaka"));
    m_plate->setPlaceholderText(Lang::txt(QStringLiteral("sorgulanacak_plaka_girin")));
    m_plate->addAction(tmpl::MaterialIcon::icon(QStringLiteral("search"), colors.outline),
                       QLineEdit::LeadingPosition);
    m_plate->setMinimumHeight(44);
    column->addWidget(m_plate);
    connect(m_plate, &QLineEdit::returnPressed, this, &PlakaSorgulamaDialog::query);

    m_spinner = new widget::BusySpinner(24, this);
    m_spinner->setObjectName(QStringLiteral("plakaSorgulaniyor"));
    column->addSpacing(8);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("plakaSonucu"));
    auto *cardColumn = new QVBoxLayout(m_card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    cardColumn->setSpacing(8);
    auto *headRow = new QHBoxLayout;
    m_activeIcon = widget::iconLabel(QStringLiteral("verified"), kPlGreen.darker(150), 20, m_card);
    m_removedIcon = widget::iconLabel(QStringLiteral("block"), kPlRed.darker(150), 20, m_card);
    headRow->addWidget(m_activeIcon);
    headRow->addWidget(m_removedIcon);
    m_headline = widget::textLabel(QString(), 15, true, colors.onSurface, m_card);
    m_headline->setObjectName(QStringLiteral("sorguSonucu"));
    headRow->addWidget(m_headline, 1);
    cardColumn->addLayout(headRow);
    m_plateLine = widget::textLabel(QString(), 16, true, colors.onSurface, m_card);
    m_plateLine->setObjectName(QStringLiteral("sonucPlaka"));
    QFont mono = m_plateLine->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    m_plateLine->setFont(mono);
    cardColumn->addWidget(m_plateLine);
    m_memberLine = widget::textLabel(QString(), 14, false, colors.onSurface, m_card);
    m_memberLine->setObjectName(QStringLiteral("sonucMusteri"));
    cardColumn->addWidget(m_memberLine);
    m_chip = widget::textLabel(QString(), 12, true, Qt::white, m_card);
    m_chip->setObjectName(QStringLiteral("sonucDurum"));
    cardColumn->addWidget(m_chip, 0, widget::lineStart());
    column->addWidget(m_card);

    auto *info = new QFrame(this);
    info->setObjectName(QStringLiteral("plakaSorguBilgi"));
    const QColor blue(0x21, 0x96, 0xf3);
    QColor tint = blue;
    tint.setAlphaF(0.1);
    info->setStyleSheet(QStringLiteral("QFrame#plakaSorguBilgi{background:%1;border-radius:8px;}")
                            .arg(widget::cssColor(tint)));
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(12, 12, 12, 12);
    infoRow->addWidget(widget::iconLabel(QStringLiteral("info"), blue, 20, info), 0, Qt::AlignTop);
    auto *infoText = widget::textLabel(Lang::txt(QStringLiteral("plaka_sorgulama_bilgilendirme")),
                                       13, false, blue.darker(140), info);
    infoText->setWordWrap(true);
    infoRow->addWidget(infoText, 1);
    column->addSpacing(16);
    column->addWidget(info);

    if (m_notifier)
        connect(m_notifier, &core::ChangeNotifier::changed, this, &PlakaSorgulamaDialog::follow);
    showResult();
    follow();
}

void PlakaSorgulamaDialog::setQueryButton(widget::SButton *button)
{
    m_button = button;
    follow();
}

void PlakaSorgulamaDialog::follow()
{
    const bool loading = m_asking || (m_notifier && m_notifier->isLoading());
    m_spinner->setVisible(loading && !m_result);
    if (m_button)
        m_button->setEnabled(!loading);
}

void PlakaSorgulamaDialog::showResult()
{
    m_card->setVisible(m_result.has_value());
    if (!m_result)
        return;
    // The card came after the dialog took its size: it grows to show it whole.
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<core::FramedDialog *>(widget)) {
            QMetaObject::invokeMethod(dialog, &core::FramedDialog::fitToBody, Qt::QueuedConnection);
            break;
        }
    }
    const bool removed = isRemoved(*m_result);
    const QColor colour = removed ? kPlRed : kPlGreen;
    QColor tint = colour;
    tint.setAlphaF(0.1);
    m_card->setStyleSheet(QStringLiteral("QFrame#plakaSonucu{background:%1;border:1px solid %2;"
                                         "border-radius:10px;}")
                              .arg(widget::cssColor(tint), widget::cssColor(colour)));
    m_headline->setText(Lang::txt(QStringLiteral("sorgu_sonucu")));
    m_headline->setStyleSheet(
        widget::textRules(m_headline) +
        QStringLiteral("color:%1;").arg(widget::cssColor(colour.darker(150))));
    m_activeIcon->setVisible(!removed);
    m_removedIcon->setVisible(removed);
    m_plateLine->setText(Lang::txt(QStringLiteral("plaka_no")) + QStringLiteral(": ") +
                         m_result->value(QStringLiteral("plaka")).toString());
    const QString member = m_result->value(QStringLiteral("customername")).toString();
    m_memberLine->setVisible(!member.isEmpty());
    m_memberLine->setText(Lang::txt(QStringLiteral("musteri_adi")) + QStringLiteral(": ") + member);
    m_chip->setText(Lang::txt(removed ? QStringLiteral("silinmis") : QStringLiteral("aktif")));
    m_chip->setStyleSheet(widget::textRules(m_chip) +
                          QStringLiteral("background:%1;border-radius:10px;padding:3px 10px;")
                              .arg(widget::cssColor(colour)));
}

void PlakaSorgulamaDialog::query()
{
    if (m_asking || !m_notifier)
        return;
    const QString plate = normalisedPlate(m_plate->text());
    if (plate.isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("plaka_no_bos_olamaz")));
        return;
    }
    core::fireAndForget(runQuery(this, plate), "plate query");
}

QCoro::Task<> PlakaSorgulamaDialog::runQuery(QPointer<PlakaSorgulamaDialog> self, QString plate)
{
    self->m_asking = true;
    self->m_result.reset();
    self->showResult();
    self->follow();
    QCoro::Task<std::optional<QJsonObject>> asking = self->m_notifier->plakaSorgula(plate);
    const std::optional<QJsonObject> found = co_await std::move(asking);
    if (!self)
        co_return;
    self->m_asking = false;
    self->m_result = found;
    self->showResult();
    self->follow();
}

QCoro::Task<> PlakaSorgulamaDialog::show(QPointer<QWidget> context)
{
    if (!context)
        co_return;
    auto parts = std::make_shared<DialogParts>();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("plaka_sorgula"));
    options.subTitle = Lang::txt(QStringLiteral("sorgulama_yapmak_istediginiz_plaka"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("search"), Qt::white);
    options.autoSize = true;
    options.onBottomWidget = [parts](core::Context, core::DialogRefresh) -> QWidget * {
        widget::SButton::Options face;
        face.width = widget::SButton::fill;
        face.onTab = [parts] {
            if (parts->body)
                parts->body->query();
        };
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("sorgula")), face);
        button->setObjectName(QStringLiteral("plakaSorgula"));
        parts->button = button;
        if (parts->body)
            parts->body->setQueryButton(button);
        return button;
    };
    QCoro::Task<QVariant> opened = core::Manager::openDialog(
        [parts](core::Context context, core::DialogRefresh) -> QWidget * {
            // The lookups' state lives with the dialog's body.
            auto *notifier = new PlakaNotifier;
            notifier->setContext(context);
            notifier->setLoadingStatus(false);
            auto *dialog = new PlakaSorgulamaDialog(notifier);
            notifier->setParent(dialog);
            parts->body = dialog;
            if (parts->button)
                dialog->setQueryButton(parts->button);
            return dialog;
        },
        context, options);
    co_await std::move(opened);
}

} // namespace plaka

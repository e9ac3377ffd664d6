#include "module/sms/view/pages/sv_sms_ayarlar.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sms/notifier/sv_sms_ayarlar_notifier.h"
#include "module/sms/view/sms_pages.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sms {

namespace {

using core::Lang;

//! Wider than this, the save button keeps its own width; narrower, it spans the row.
constexpr int kWideWindow = 768;
constexpr int kSaveWidth = 250;
constexpr int kFormMaxWidth = 900;

//! A content panel that starts with its heading.
widget::SContentPrimaryContainer *block(const QString &headingKey, QList<QWidget *> parts)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel *heading = widget::themedTextLabel(
        Lang::txt(headingKey), 15, true, [] { return tmpl::getColors().onSurface; }, content);
    column->addWidget(heading);
    for (QWidget *part : parts)
        column->addWidget(part);
    return new widget::SContentPrimaryContainer(content);
}

} // namespace

SvSmsAyarlar::SvSmsAyarlar(QWidget *parent)
    : SvSmsAyarlar(new SvSmsAyarlarNotifier, parent)
{}

SvSmsAyarlar::SvSmsAyarlar(SvSmsAyarlarNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("svSmsAyarlar"));
    m_notifier->setParent(this);
    build();
    connect(m_notifier, &core::ChangeNotifier::changed, this, &SvSmsAyarlar::stateChanged);
    stateChanged();
    core::fireAndForget(m_notifier->load(), "sms settings load");
}

SvSmsAyarlar::~SvSmsAyarlar() = default;

void SvSmsAyarlar::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_busy = widget::loadingPanel(QString(), m_stack);
    m_busy->setObjectName(QStringLiteral("svSmsAyarlarBusy"));
    m_stack->addWidget(m_busy);

    auto *scroll = new QScrollArea(m_stack);
    m_scroll = scroll;
    scroll->setObjectName(QStringLiteral("svSmsAyarlarScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("svSmsAyarlarForm"));
    auto *outer = new QHBoxLayout(m_form);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *inner = new QWidget(m_form);
    inner->setMaximumWidth(kFormMaxWidth);
    outer->addWidget(inner);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    scroll->setWidget(m_form);
    m_stack->addWidget(scroll);

    const auto text = [this](widget::TextController *&controller, const QString &hint, bool masked,
                             const QString &name) {
        controller = new widget::TextController(QString(), this);
        widget::STextInput::Options options;
        options.hintText = hint;
        options.obscureText = masked;
        options.maxLine = 1;
        auto *input = new widget::STextInput(controller, options);
        input->setObjectName(name);
        return input;
    };

    m_status = new widget::SCheckbox([this](bool value) { m_statusValue = value; }, false,
                                     {.label = Lang::txt(QStringLiteral("seciniz"))});
    m_status->setObjectName(QStringLiteral("svSmsAyarStatus"));
    column->addWidget(block(QStringLiteral("sistem_aktif_pasif"), {m_status}));

    QLabel *note = widget::themedTextLabel(
        Lang::txt(QStringLiteral("baslik_onaylamali")), 12, false,
        [] { return tmpl::getColors().onSurface.lighter(160); }, nullptr);
    note->setWordWrap(true);
    column->addWidget(block(QStringLiteral("sms_baslik"),
                            {note, text(m_baslik, QStringLiteral("sms_basligini_girin"), false,
                                        QStringLiteral("svSmsAyarBaslik"))}));
    column->addWidget(block(QStringLiteral("sms_api_kullanici_adi"),
                            {text(m_kullaniciAdi, QStringLiteral("api_kullanici_adini_girin"),
                                  false, QStringLiteral("svSmsAyarKullaniciAdi"))}));
    m_sifreInput = text(m_sifre, QStringLiteral("api_sifresini_girin"), true,
                        QStringLiteral("svSmsAyarSifre"));
    m_sifreNote = widget::themedTextLabel(
        Lang::txt(QStringLiteral("sifre_kayitli_degistirmek_icin_yazin")), 12, false,
        [] { return tmpl::getColors().onSurface.lighter(160); }, nullptr);
    m_sifreNote->setObjectName(QStringLiteral("svSmsAyarSifreNote"));
    m_sifreNote->setWordWrap(true);
    column->addWidget(block(QStringLiteral("sms_api_sifresi"), {m_sifreInput, m_sifreNote}));
    column->addWidget(
        block(QStringLiteral("red_sms_kod"),
              {text(m_redSmsKod, QString(), false, QStringLiteral("svSmsAyarRedSmsKod"))}));
    column->addWidget(
        block(QStringLiteral("red_sms_numara"),
              {text(m_redSmsNumara, QString(), false, QStringLiteral("svSmsAyarRedSmsNumara"))}));
    m_updateCodeInput = text(m_updateCode, QStringLiteral("update_kod_giriniz"), true,
                             QStringLiteral("svSmsAyarUpdateCode"));
    column->addWidget(block(QStringLiteral("update_kod"), {m_updateCodeInput}));

    column->addSpacing(12);
    widget::SButton::Options options;
    options.width = widget::SButton::fill;
    options.height = 50;
    options.onTab = [this] { save(); };
    m_save = new widget::SButton(Lang::txt(QStringLiteral("kaydet_guncelle")), options);
    m_save->setObjectName(QStringLiteral("svSmsAyarKaydet"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_save, 1);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    fitSaveButton();
}

void SvSmsAyarlar::stateChanged()
{
    if (m_notifier->isLoading() || m_saving) {
        m_stack->setCurrentWidget(m_busy);
        return;
    }
    if (const auto &failure = m_notifier->loadFailure()) {
        if (!m_errorView) {
            QPointer<SvSmsAyarlar> self(this);
            auto *retry = shell::retryButton([self] {
                if (self)
                    core::fireAndForget(self->m_notifier->load(), "sms settings retry");
            });
            retry->setObjectName(QStringLiteral("svSmsAyarlarRetry"));
            auto *view = new shell::ApiErrorWidget(*failure, retry);
            view->setObjectName(QStringLiteral("svSmsAyarlarError"));
            m_stack->addWidget(view);
            m_errorView = view;
            m_retry = retry;
        }
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    if (m_errorView) {
        m_stack->removeWidget(m_errorView);
        m_errorView->deleteLater();
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    showStored();
    m_stack->setCurrentWidget(m_scroll);
}

void SvSmsAyarlar::showStored()
{
    const StoredSmsAyarlari &stored = m_notifier->stored();
    m_statusValue = stored.status;
    m_status->setValue(stored.status);
    m_baslik->setText(stored.baslik);
    m_kullaniciAdi->setText(stored.kullaniciAdi);
    // The stored password never comes back: its field is empty after every load and goes only
    // when the operator types a new one. The update code keeps what was typed.
    m_sifre->setText(QString());
    m_sifreNote->setVisible(stored.sifreKayitli);
    m_redSmsKod->setText(stored.redSmsKod);
    m_redSmsNumara->setText(stored.redSmsNumara);
}

void SvSmsAyarlar::save()
{
    if (m_saving || m_notifier->isLoading() || !m_notifier->isLoaded())
        return;
    const SmsAyarlari typed =
        typedAyarlari(m_statusValue, m_baslik->text(), m_kullaniciAdi->text(), m_sifre->text(),
                      m_redSmsKod->text(), m_redSmsNumara->text(), m_updateCode->text());
    QPointer<SvSmsAyarlar> self(this);
    const auto run = [](QPointer<SvSmsAyarlar> self, SmsAyarlari typed) -> QCoro::Task<> {
        QPointer<SvSmsAyarlarNotifier> notifier = &self->notifier();
        QCoro::Task<std::optional<core::RestResult>> saving =
            core::awaitedSave(self.data(),
                              {.set =
                                   [self](bool busy) {
                                       self->m_saving = busy;
                                       self->stateChanged();
                                   }},
                              [notifier, typed] { return notifier->save(typed); });
        const std::optional<core::RestResult> saved = co_await std::move(saving);
        if (!self)
            co_return;
        if (saved)
            core::MessageDialog::show(Lang::txt(QStringLiteral("ayarlar_guncellendi")),
                                      core::MessageDialogType::success);
        // Saved or not, the stored settings come back (the update code stays as typed).
        QCoro::Task<> reload = self->m_notifier->load();
        co_await std::move(reload);
    };
    core::fireAndForget(run(self, typed), "sms settings save");
}

void SvSmsAyarlar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitSaveButton();
}

void SvSmsAyarlar::fitSaveButton()
{
    if (!m_save)
        return;
    const QWidget *top = window();
    const int width = top ? top->width() : this->width();
    m_save->setMaximumWidth(width > kWideWindow ? kSaveWidth : QWIDGETSIZE_MAX);
}

QWidget *newSvSmsAyarlar()
{
    return new SvSmsAyarlar;
}

} // namespace sms

#include "module/cabinet/view/setting/kilit_olusturucu.h"

#include "core/i18n/lang.h"
#include "module/cabinet/view/setting/form_parts.h"
#include "module/cabinet/view/setting/lock_form_base.h"
#include "page/message_dialog.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace cabinet {

namespace {

QString tallyLine(const char *key, int value)
{
    return tr_(key) + QStringLiteral(": ") + QString::number(value);
}

QWidget *iconWithText(const QString &icon, const QColor &colour, const QString &text,
                      bool bold = false)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(widget::iconLabel(icon, colour, 18, row));
    QLabel *label = widget::textLabel(text, 12, bold, colour, row);
    label->setWordWrap(true);
    line->addWidget(label, 1);
    return row;
}

} // namespace

QString generatorPercent(int progress, int total)
{
    if (total <= 0)
        return QStringLiteral("0%");
    return QString::number(qRound(100.0 * progress / total)) + u'%';
}

// --- the ring ------------------------------------------------------------------------------

GeneratorRing::GeneratorRing(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(80, 80);
    m_timer = startTimer(30);
}

void GeneratorRing::setProgress(int progress, int total)
{
    m_progress = progress;
    m_total = total;
    if (m_total >= 1 && m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
    update();
}

QString GeneratorRing::centreText() const
{
    return m_total >= 1 ? QString::number(m_progress) + u'/' + QString::number(m_total)
                        : QStringLiteral("...");
}

void GeneratorRing::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return QWidget::timerEvent(event);
    m_angle = (m_angle + 12) % 360;
    update();
}

void GeneratorRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
    const QColor accent = palette().color(QPalette::Highlight);
    painter.setPen(QPen(palette().color(QPalette::Mid), 6));
    painter.drawEllipse(box);
    painter.setPen(QPen(accent, 6, Qt::SolidLine, Qt::RoundCap));
    if (m_total >= 1)
        painter.drawArc(box, 90 * 16, -int(360.0 * 16 * m_progress / m_total));
    else
        painter.drawArc(box, -m_angle * 16, 90 * 16);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, centreText());
}

// --- the generator -------------------------------------------------------------------------

KilitOlusturucu::KilitOlusturucu(core::ServerRecord panel, LockGenerator::Create create,
                                 std::shared_ptr<core::Scheduler> scheduler, QWidget *parent)
    : QWidget(parent)
    , m_panelId(panel.objectId())
    , m_secureCode(new widget::TextController({}, this))
    , m_prefix(new widget::TextController({}, this))
    , m_startNumber(new widget::TextController({}, this))
    , m_startCode(new widget::TextController({}, this))
    , m_cardCode(new widget::TextController({}, this))
    , m_count(new widget::TextController({}, this))
{
    setObjectName(QStringLiteral("kilitOlusturucu"));
    setMinimumWidth(480);
    if (!create) {
        LockEditCalls calls = lockEditCalls();
        create = calls.add;
    }
    m_generator = new LockGenerator(std::move(create), std::move(scheduler), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_stack->addWidget(buildForm());
    m_stack->addWidget(buildProgress());
    auto *result = new QWidget;
    m_result = new QVBoxLayout(result);
    m_stack->addWidget(result);
    connect(m_generator, &LockGenerator::changed, this, &KilitOlusturucu::showState);
}

KilitOlusturucu::~KilitOlusturucu()
{
    // The request in flight still ends, but nothing further goes out.
    m_generator->cancel();
}

void KilitOlusturucu::setFlags(bool isVip, bool showDirect, bool isRentable)
{
    m_isVip = isVip;
    m_showDirect = showDirect;
    m_isRentable = isRentable;
}

void KilitOlusturucu::setGender(std::optional<core::ServerRecord> gender)
{
    m_gender = std::move(gender);
}

int KilitOlusturucu::shownView() const
{
    return m_stack->currentIndex();
}

QWidget *KilitOlusturucu::buildForm()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *key = new widget::STextInput(m_secureCode, {.obscureText = true});
    key->setObjectName(QStringLiteral("secureCode"));
    column->addWidget(titledBox("guvenlik_anahtari", true, key));
    const QPointer<KilitOlusturucu> self(this);
    const auto box = [&](const char *name, bool KilitOlusturucu::*flag) {
        auto *check = new widget::SCheckbox(
            [self, flag](bool on) {
                if (self)
                    self.data()->*flag = on;
            },
            this->*flag, {.label = tr_(name)});
        check->setObjectName(QString::fromLatin1(name));
        column->addWidget(check);
    };
    box("vip_dolap", &KilitOlusturucu::m_isVip);
    box("direk_goster", &KilitOlusturucu::m_showDirect);
    column->addWidget(genderChoice(m_gender, [self](std::optional<core::ServerRecord> gender) {
        if (self)
            self->setGender(std::move(gender));
    }));
    box("kiralanabilir", &KilitOlusturucu::m_isRentable);
    const auto input = [&](const QString &label, widget::TextController *text, const char *name,
                           bool number) {
        column->addWidget(fieldLabel(label));
        auto *field = new widget::STextInput(text, {.numberInput = number});
        field->setObjectName(QString::fromLatin1(name));
        column->addWidget(field);
    };
    input(tr_("kilit_on_adi"), m_prefix, "kilitOnAdi", false);
    input(tr_("sira"), m_startNumber, "sira", true);
    input(tr_("code"), m_startCode, "code", true);
    input(tr_("cardCode"), m_cardCode, "cardCode", false);
    input(tr_("adet") + QStringLiteral(" *"), m_count, "adet", true);
    auto *start = new widget::SButton(tr_("olustur"), {.onTab =
                                                           [self] {
                                                               if (self)
                                                                   self->olustur();
                                                           },
                                                       .width = widget::SButton::fill});
    start->setObjectName(QStringLiteral("olustur"));
    column->addWidget(start);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    return scroll;
}

QWidget *KilitOlusturucu::buildProgress()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    m_ring = new GeneratorRing(page);
    column->addWidget(m_ring, 0, Qt::AlignHCenter);
    m_status = new QLabel(page);
    m_status->setObjectName(QStringLiteral("durum"));
    m_status->setAlignment(Qt::AlignCenter);
    column->addWidget(m_status);
    auto *tally = new QWidget(page);
    auto *tallyRow = new QHBoxLayout(tally);
    tallyRow->setContentsMargins(0, 0, 0, 0);
    tallyRow->addStretch(1);
    const auto part = [&](const char *icon, const QColor &colour) {
        tallyRow->addWidget(widget::iconLabel(QString::fromLatin1(icon), colour, 18, tally));
        QLabel *label = widget::textLabel({}, 13, false, colour, tally);
        tallyRow->addWidget(label);
        tallyRow->addSpacing(12);
        return label;
    };
    m_successTally = part("check_circle", successColour());
    m_errorTally = part("error", errorColour());
    tallyRow->addStretch(1);
    column->addWidget(tally);
    m_bar = new QProgressBar(page);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    column->addWidget(m_bar);
    m_percent = widget::textLabel({}, 12, false, QColor(Qt::gray), page);
    m_percent->setAlignment(Qt::AlignCenter);
    column->addWidget(m_percent);
    column->addStretch(1);
    return page;
}

GeneratorTemplate KilitOlusturucu::shared() const
{
    GeneratorTemplate shared;
    shared.panelId = m_panelId;
    shared.secureCode = m_secureCode->text().trimmed();
    shared.prefix = m_prefix->text().trimmed();
    shared.startNumber = generatorStart(m_startNumber->text());
    shared.startCode = generatorStart(m_startCode->text());
    shared.cardCode = m_cardCode->text().trimmed();
    shared.gender = m_gender ? std::optional<QString>(m_gender->objectId()) : std::nullopt;
    shared.isVip = m_isVip;
    shared.showDirect = m_showDirect;
    shared.isRentable = m_isRentable;
    return shared;
}

QCoro::Task<> KilitOlusturucu::olustur()
{
    if (m_starting || m_generator->isRunning())
        co_return;
    const GeneratorCheck check = checkGenerator(m_secureCode->text(), m_count->text());
    if (!check.ok()) {
        core::MessageDialog::show(core::Lang::txt(check.refusalKey));
        co_return;
    }
    const QPointer<KilitOlusturucu> self(this);
    m_starting = true;
    widget::ConfirmOptions question;
    question.title = tr_("onay");
    question.description =
        QString::number(check.count) + u' ' + tr_("adet_kilit_olusturulacak_emin_misiniz");
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, {}, question);
    const bool confirmed = co_await std::move(asked);
    if (!self)
        co_return;
    self->m_starting = false;
    if (!confirmed)
        co_return;
    // The run belongs to the generator, which goes with this page: a closed dialog ends it.
    QCoro::Task<> run = self->m_generator->run(self->shared(), check.count);
    co_await std::move(run);
}

void KilitOlusturucu::showState()
{
    const LockGenerator &run = *m_generator;
    if (run.isDone()) {
        if (m_stack->currentIndex() != 2)
            fillResult();
        m_stack->setCurrentIndex(2);
        return;
    }
    if (!run.isRunning()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    m_stack->setCurrentIndex(1);
    m_ring->setProgress(run.progress(), run.total());
    m_status->setText(run.statusText());
    m_successTally->setText(tallyLine("basarili", run.successCount()));
    m_errorTally->setText(tallyLine("hatali", run.errorCount()));
    m_bar->setVisible(run.total() > 0);
    m_percent->setVisible(run.total() > 0);
    m_bar->setRange(0, qMax(1, run.total()));
    m_bar->setValue(run.progress());
    m_percent->setText(generatorPercent(run.progress(), run.total()));
}

void KilitOlusturucu::fillResult()
{
    const LockGenerator &run = *m_generator;
    QString icon = QStringLiteral("check_circle");
    QColor colour = successColour();
    QString heading = QStringLiteral("basarili");
    if (run.errorCount() > 0 && run.successCount() > 0) {
        icon = QStringLiteral("warning");
        colour = warningColour();
        heading = QStringLiteral("kismi_basarili");
    } else if (run.errorCount() > 0) {
        icon = QStringLiteral("error");
        colour = errorColour();
        heading = QStringLiteral("hata");
    }
    QWidget *host = m_result->parentWidget();
    m_result->addWidget(widget::iconLabel(icon, colour, 80, host), 0, Qt::AlignHCenter);
    QLabel *title = widget::textLabel(core::Lang::txt(heading), 24, true, colour, host);
    title->setObjectName(QStringLiteral("sonuc"));
    title->setAlignment(Qt::AlignCenter);
    m_result->addWidget(title);

    auto *card = new QFrame(host);
    card->setFrameShape(QFrame::StyledPanel);
    auto *lines = new QVBoxLayout(card);
    lines->addWidget(widget::textLabel(tallyLine("basarili", run.successCount()), 14, true,
                                       successColour(), card));
    lines->addWidget(
        widget::textLabel(tallyLine("hatali", run.errorCount()), 14, true, errorColour(), card));
    auto *divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    lines->addWidget(divider);
    lines->addWidget(new QLabel(tallyLine("toplam", run.total()), card));
    m_result->addWidget(card);

    if (!run.errorLines().isEmpty()) {
        QLabel *details = widget::textLabel(tr_("hata_detaylari"), 14, true,
                                            palette().color(QPalette::WindowText), host);
        details->setAlignment(widget::lineStart());
        m_result->addWidget(details);
        auto *list = new QWidget;
        list->setObjectName(QStringLiteral("hataListesi"));
        auto *rows = new QVBoxLayout(list);
        for (const QString &line : run.errorLines())
            rows->addWidget(iconWithText(QStringLiteral("error_outline"), errorColour(), line));
        rows->addStretch(1);
        auto *scroll = new QScrollArea(host);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        // As high as its lines, up to 200; beyond, it scrolls.
        scroll->setFixedHeight(qMin(200, 24 + 28 * int(run.errorLines().size())));
        scroll->setStyleSheet(QStringLiteral("QScrollArea{background:#ffebee;border-radius:8px;}"));
        list->setStyleSheet(QStringLiteral("background:#ffebee;"));
        scroll->setWidget(list);
        m_result->addWidget(scroll);
    }
    m_result->addStretch(1);
}

} // namespace cabinet

#include "module/crm/view/page/segment/crm_akis_detay_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/notifier/segment/crm_akis_notifier.h"
#include "module/crm/view/page/segment/crm_akis_tree_delegate.h"
#include "module/crm/view/page/segment/crm_akis_tree_model.h"
#include "module/crm/view/page/segment/crm_akis_widget.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/style/style.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

bool mayAdd()
{
    return !core::AccountService::yetkiHatasi(QStringLiteral("crm"),
                                              QStringLiteral("akisEkleGuncelleSil"));
}

QLabel *centredLabel(const QString &text, QWidget *parent, qreal scale = 1.0)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (scale != 1.0) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        label->setFont(font);
    }
    return label;
}

QLabel *statChip(const QString &key, const QString &icon, const QColor &color, QWidget *parent,
                 QHBoxLayout *row)
{
    auto *glyph = new QLabel(parent);
    glyph->setPixmap(tmpl::MaterialIcon::pixmap(icon, color, 18));
    auto *label = new QLabel(Lang::txt(key) + QStringLiteral(":"), parent);
    auto *value = new QLabel(QStringLiteral("0"), parent);
    value->setObjectName(key);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    const QString tint = QStringLiteral("color: %1;").arg(color.name());
    label->setStyleSheet(tint);
    value->setStyleSheet(tint);
    row->addWidget(glyph);
    row->addWidget(label);
    row->addWidget(value);
    row->addSpacing(12);
    return value;
}

// The add dialog of one item: the main text (a question's two lines or an answer's one) and,
// for questions, an optional description. It saves through awaitedSave, so one press sends one
// request, and closes once the server has stored the item.
class AkisKalemDialog final : public core::OverlayDialog
{
public:
    using Send = std::function<QCoro::Task<core::RestResult>(AkisKalemFields)>;

    AkisKalemDialog(QWidget *window, AkisKalemFields kalem, Send send)
        : core::OverlayDialog(window, true)
        , m_kalem(std::move(kalem))
        , m_send(std::move(send))
        , m_save(new QPushButton(Lang::txt(QStringLiteral("kaydet")), card()))
    {
        const bool question = m_kalem.isQuestion;
        setObjectName(QStringLiteral("akisKalemDialog"));
        setCardMaximumSize({520, 600});
        const QString title = !question          ? QStringLiteral("cevap_ekle")
                              : m_kalem.parentId ? QStringLiteral("alt_soru_ekle")
                                                 : QStringLiteral("yeni_soru_ekle");
        auto *heading = new QLabel(Lang::txt(title), card());
        QFont bold = heading->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
        heading->setFont(bold);
        cardLayout()->addWidget(heading);
        cardLayout()->addWidget(new QLabel(
            Lang::txt(question ? QStringLiteral("soru_metni") : QStringLiteral("cevap_metni")),
            card()));
        if (question) {
            m_questionText = new QPlainTextEdit(card());
            m_questionText->setObjectName(QStringLiteral("soru_metni"));
            m_questionText->setFixedHeight(m_questionText->fontMetrics().lineSpacing() * 2 + 16);
            cardLayout()->addWidget(m_questionText);
            cardLayout()->addWidget(
                new QLabel(Lang::txt(QStringLiteral("aciklama")) + QStringLiteral(" (") +
                               Lang::txt(QStringLiteral("opsiyonel")) + QStringLiteral(")"),
                           card()));
            m_description = new QPlainTextEdit(card());
            m_description->setObjectName(QStringLiteral("aciklama"));
            m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 2 + 16);
            cardLayout()->addWidget(m_description);
        } else {
            m_answerText = new QLineEdit(card());
            m_answerText->setObjectName(QStringLiteral("cevap_metni"));
            cardLayout()->addWidget(m_answerText);
        }
        auto *buttons = new QHBoxLayout;
        auto *cancel = new QPushButton(Lang::txt(QStringLiteral("iptal")), card());
        m_save->setObjectName(QStringLiteral("akisKalemKaydet"));
        m_save->setDefault(true);
        buttons->addStretch(1);
        buttons->addWidget(cancel);
        buttons->addWidget(m_save);
        cardLayout()->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, this, [this] { closeWith({}); });
        connect(m_save, &QPushButton::clicked, this,
                [this] { core::fireAndForget(save(), "flow item save"); });
    }

private:
    QCoro::Task<> save()
    {
        const bool question = m_kalem.isQuestion;
        const QString text =
            (question ? m_questionText->toPlainText() : m_answerText->text()).trimmed();
        if (text.isEmpty()) {
            core::MessageDialog::show(Lang::txt(question
                                                    ? QStringLiteral("soru_metni_bos_olamaz")
                                                    : QStringLiteral("cevap_metni_bos_olamaz")));
            co_return;
        }
        AkisKalemFields kalem = m_kalem;
        if (question) {
            kalem.questionText = text;
            const QString description = m_description->toPlainText().trimmed();
            if (!description.isEmpty())
                kalem.description = description;
        } else {
            kalem.answerText = text;
        }
        QPointer<AkisKalemDialog> self = this;
        const core::SaveBusy busy{.set = [this](bool on) {
            m_save->setEnabled(!on);
            setDismissible(!on);
        }};
        // Made before it is awaited: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
            this, busy, [send = m_send, kalem] { return send(kalem); },
            [](const core::RestResult &failure) {
                core::MessageDialog::show(
                    QString(Lang::txt(QStringLiteral("kalem_eklenirken_hata")) +
                            QStringLiteral(": ") + failure.messageOr(QStringLiteral("null"))));
            });
        const std::optional<core::RestResult> saved = co_await std::move(saving);
        if (saved && self)
            closeWith(true);
    }

    AkisKalemFields m_kalem;
    Send m_send;
    QPlainTextEdit *m_questionText = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLineEdit *m_answerText = nullptr;
    QPushButton *m_save;
};

QCoro::Task<> runDialog(QPointer<core::OverlayDialog> dialog)
{
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

} // namespace

CrmAkisDetayPage::CrmAkisDetayPage(QString akisId, QWidget *parent)
    : QWidget(parent)
    , m_akisId(std::move(akisId))
    , m_notifier(new CrmAkisNotifier(this))
    , m_stack(new QStackedWidget(this))
    , m_loadingPanel(new QWidget(this))
    , m_content(new QWidget(this))
    , m_busy(new QProgressBar(m_content))
    , m_name(new QLabel(m_content))
    , m_type(new QLabel(m_content))
    , m_empty(new QWidget(m_content))
    , m_tree(new QTreeView(m_content))
    , m_model(new CrmAkisTreeModel(this))
    , m_delegate(new CrmAkisTreeDelegate(this))
{
    setObjectName(QStringLiteral("CrmAkisDetayPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    auto *loading = new QVBoxLayout(m_loadingPanel);
    auto *spinner = new QProgressBar(m_loadingPanel);
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(240);
    loading->addStretch(1);
    loading->addWidget(spinner, 0, Qt::AlignCenter);
    loading->addWidget(
        centredLabel(Lang::txt(QStringLiteral("akis_detayi_yukleniyor")), m_loadingPanel));
    loading->addStretch(1);
    m_stack->addWidget(m_loadingPanel);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    m_busy->setRange(0, 0);
    m_busy->setMaximumHeight(4);
    m_busy->setTextVisible(false);
    m_busy->hide();
    column->addWidget(m_busy);

    // The action bar: the preview, the new root question, the figures.
    QList<QWidget *> items;
    auto *preview = new widget::SButton(
        Lang::txt(QStringLiteral("akis_onizleme")),
        {.onTab = [this] { openPreview(); }, .width = 170, .height = 40}, m_content);
    preview->setObjectName(QStringLiteral("akisOnizleme"));
    items.append(preview);
    if (mayAdd()) {
        auto *addRoot = new widget::SButton(Lang::txt(QStringLiteral("yeni_soru_ekle")),
                                            {.onTab = [this] { openAddDialog(std::nullopt, true); },
                                             .width = 190,
                                             .height = 40,
                                             .iconData = widget::IconData{0xe145}},
                                            m_content);
        addRoot->setObjectName(QStringLiteral("yeniSoruEkle"));
        items.append(addRoot);
        m_addRoot = addRoot;
    }
    auto *figures = new QWidget(m_content);
    auto *figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(12, 0, 0, 0);
    const QColor primary = widget::style::scheme().primary;
    m_stats = {statChip(QStringLiteral("soru_sayisi"), QStringLiteral("help_outline"), primary,
                        figures, figureRow),
               statChip(QStringLiteral("cevap_sayisi"), QStringLiteral("check"),
                        QColor(0x2e, 0x7d, 0x32), figures, figureRow),
               statChip(QStringLiteral("derinlik"), QStringLiteral("height"),
                        QColor(0xe6, 0x51, 0x00), figures, figureRow)};
    column->addWidget(new core::PageAppBar(
        core::PageAppBarOptions{.position = core::AppBarPosition::center, .items = items},
        m_content));
    // The figures on a row of their own under the bar, so that a narrow window keeps them whole.
    column->addWidget(figures, 0, Qt::AlignHCenter);

    // The header: the flow's name and its raw type code.
    auto *header = new QWidget(m_content);
    header->setObjectName(QStringLiteral("akisDetayBaslik"));
    auto *headerRow = new QHBoxLayout(header);
    auto *treeGlyph = new QLabel(header);
    treeGlyph->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("account_tree"), primary, 32));
    auto *headerText = new QVBoxLayout;
    QFont headline = m_name->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.5);
    m_name->setFont(headline);
    m_name->setStyleSheet(QStringLiteral("color: %1;").arg(primary.name()));
    m_name->setObjectName(QStringLiteral("akisAdi"));
    m_type->setObjectName(QStringLiteral("akisTipi"));
    // The name is the user's text: it stands at the page's start in either direction.
    const Qt::Alignment start =
        Qt::AlignVCenter | Qt::AlignAbsolute |
        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    m_name->setAlignment(start);
    m_type->setAlignment(start);
    headerText->addWidget(m_name);
    headerText->addWidget(m_type);
    headerRow->addWidget(treeGlyph);
    headerRow->addLayout(headerText, 1);
    column->addWidget(header);

    auto *emptyColumn = new QVBoxLayout(m_empty);
    auto *emptyGlyph = new QLabel(m_empty);
    emptyGlyph->setPixmap(
        tmpl::MaterialIcon::pixmap(QStringLiteral("quiz"), QColor(0x9e, 0x9e, 0x9e), 64));
    emptyGlyph->setAlignment(Qt::AlignCenter);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(emptyGlyph);
    emptyColumn->addWidget(centredLabel(Lang::txt(QStringLiteral("soru_bulunamadi")), m_empty));
    emptyColumn->addWidget(centredLabel(
        Lang::txt(QStringLiteral("ilk_soruyu_ekleyerek_baslayabilirsiniz")), m_empty, 0.9));
    emptyColumn->addStretch(1);
    m_empty->setObjectName(QStringLiteral("akisBos"));
    column->addWidget(m_empty, 1);

    m_tree->setObjectName(QStringLiteral("akisAgaci"));
    m_tree->setModel(m_model);
    m_tree->setItemDelegate(m_delegate);
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(24);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setMouseTracking(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    // The cards show the tree by their indentation; no branch lines or arrows.
    m_tree->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    m_delegate->setCanAdd(mayAdd());
    connect(m_delegate, &CrmAkisTreeDelegate::addRequested, this, [this](const QModelIndex &index) {
        const bool question = index.data(CrmAkisTreeModel::IsQuestionRole).toBool();
        openAddDialog(index.data(CrmAkisTreeModel::ItemIdRole).toString(), !question);
    });
    // Enter adds under the current item, as a press on its glyph does.
    auto *addHere = new QAction(m_tree);
    addHere->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addHere->setShortcutContext(Qt::WidgetShortcut);
    m_tree->addAction(addHere);
    connect(addHere, &QAction::triggered, this, [this] {
        const QModelIndex current = m_tree->currentIndex();
        if (current.isValid() && m_delegate->canAdd() &&
            current.data(CrmAkisTreeModel::TakesChildRole).toBool())
            emit m_delegate->addRequested(current);
    });
    column->addWidget(m_tree, 1);
    m_stack->addWidget(m_content);

    connect(m_notifier, &core::ChangeNotifier::changed, this, &CrmAkisDetayPage::refresh);
    connect(m_notifier, &CrmAkisNotifier::loadFailed, this, &CrmAkisDetayPage::showFailure);
    m_stack->setCurrentWidget(m_loadingPanel);
}

CrmAkisDetayPage::~CrmAkisDetayPage() = default;

void CrmAkisDetayPage::start()
{
    core::fireAndForget(
        [](QPointer<CrmAkisNotifier> notifier, QString id) -> QCoro::Task<> {
            if (notifier)
                co_await notifier->akisDetayYukle(std::move(id));
        }(m_notifier, m_akisId),
        "flow detail load");
}

void CrmAkisDetayPage::refresh()
{
    m_busy->setVisible(m_notifier->isLoading());
    if (m_notifier->isLoading())
        return;
    const auto &detay = m_notifier->detay();
    if (!detay)
        return; // the failure's panel stays (showFailure)
    if (m_reloadError && !m_notifier->loadFailure()) {
        m_reloadError->hide();
        m_reloadError->deleteLater();
        m_reloadError = nullptr;
    }
    const CrmAkisController &controller = *m_notifier->controller();
    m_name->setText(detay->detay.name);
    m_type->setText(Lang::txt(QStringLiteral("tip")) + QStringLiteral(": ") + detay->detay.type);
    m_stats.at(0)->setText(QString::number(controller.getTotalQuestionCount()));
    m_stats.at(1)->setText(QString::number(controller.getTotalAnswerCount()));
    m_stats.at(2)->setText(QString::number(controller.getTreeDepth()));
    if (!m_notifier->loadFailure()) {
        m_model->rebuild(controller);
        m_tree->expandAll();
    }
    const bool empty = m_model->rowCount() == 0;
    m_empty->setVisible(empty);
    m_tree->setVisible(!empty);
    m_stack->setCurrentWidget(m_content);
    emit shown();
}

void CrmAkisDetayPage::showFailure()
{
    const std::optional<core::RestResult> failure = m_notifier->loadFailure();
    QPointer<CrmAkisDetayPage> self(this);
    const auto retry = [self] {
        if (self)
            self->start();
    };
    if (m_notifier->detay()) {
        // A reload that failed: the tree stays, the failure and its retry stand above it.
        if (!m_reloadError) {
            m_reloadError =
                new shell::ApiErrorWidget(failure, shell::retryButton(retry), m_content);
            m_reloadError->setObjectName(QStringLiteral("akisYenidenYuklemeHatasi"));
            static_cast<QVBoxLayout *>(m_content->layout())->insertWidget(1, m_reloadError);
        }
        m_stack->setCurrentWidget(m_content);
        emit shown();
        return;
    }
    if (m_errorPanel) {
        m_stack->removeWidget(m_errorPanel);
        m_errorPanel->deleteLater();
    }
    m_errorPanel = new QWidget(this);
    m_errorPanel->setObjectName(QStringLiteral("akisDetayHata"));
    auto *column = new QVBoxLayout(m_errorPanel);
    column->addWidget(
        centredLabel(Lang::txt(QStringLiteral("akis_detayi_bulunamadi")), m_errorPanel));
    column->addWidget(new shell::ApiErrorWidget(failure, shell::retryButton(retry), m_errorPanel));
    column->addStretch(1);
    m_stack->addWidget(m_errorPanel);
    m_stack->setCurrentWidget(m_errorPanel);
    emit shown();
}

void CrmAkisDetayPage::openAddDialog(std::optional<QString> parentId, bool isQuestion)
{
    const auto &controller = m_notifier->controller();
    if (!controller || !mayAdd())
        return;
    AkisKalemFields kalem{.isQuestion = isQuestion,
                          .orderNo = controller->getNextOrderNo(parentId, isQuestion),
                          .parentId = parentId};
    QPointer<CrmAkisNotifier> notifier(m_notifier);
    auto *dialog =
        new AkisKalemDialog(window(), kalem, [notifier, id = m_akisId](AkisKalemFields fields) {
            if (!notifier)
                return []() -> QCoro::Task<core::RestResult> {
                    co_return core::RestResult::failure(QString());
                }();
            return notifier->akisKalemEkle(id, std::move(fields));
        });
    core::fireAndForget(runDialog(dialog), "flow item dialog");
}

void CrmAkisDetayPage::openPreview()
{
    const auto &detay = m_notifier->detay();
    const QList<CrmAkisItemModel> items = detay ? detay->kalemler : QList<CrmAkisItemModel>();
    core::fireAndForget(
        [](QList<CrmAkisItemModel> kalemler, QPointer<QWidget> context) -> QCoro::Task<> {
            if (!context)
                co_return;
            core::DialogOptions options;
            options.constraints = QSize(800, 700);
            QCoro::Task<QVariant> shown = core::Manager::openDialog(
                [kalemler](core::Context, core::DialogRefresh) -> QWidget * {
                    return new CrmAkisWidget(kalemler);
                },
                context.data(), std::move(options));
            co_await std::move(shown);
        }(items, this),
        "flow preview");
}

CrmAkisDetayPage *createCrmAkisDetayPage(QString akisId)
{
    auto *page = new CrmAkisDetayPage(std::move(akisId));
    page->start();
    return page;
}

} // namespace crm

#include "shell/start_window.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_nav_manager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

StartWindow::StartWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(core::AppContext::instance().appTitle);
    resize(1366, 768);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_navigation = new QListWidget(central);
    m_navigation->setObjectName(QStringLiteral("mainNavigation"));
    m_navigation->setFixedWidth(220);
    m_navigation->setFrameShape(QFrame::NoFrame);
    m_navigation->setStyleSheet(QStringLiteral("QListWidget { padding-top: 12px; }"
                                               "QListWidget::item { padding: 8px 14px; }"));

    auto *home = new QListWidgetItem(Lang::txt(QStringLiteral("anasayfa")), m_navigation);
    home->setData(Qt::UserRole, QStringLiteral("anasayfa"));
    for (const auto &entry : core::ModuleNavManager::mainNavButtons()) {
        if (entry.isHide && entry.isHide())
            continue;
        auto *item = new QListWidgetItem(Lang::txt(entry.title), m_navigation);
        item->setData(Qt::UserRole, entry.key);
        if (entry.isTitle) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setFlags(Qt::ItemIsEnabled);
        }
    }

    auto *content = new QWidget(central);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 24, 32, 24);
    m_heading = new QLabel(content);
    QFont headingFont = m_heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    m_body = new QLabel(content);
    m_body->setWordWrap(true);
    column->addWidget(m_heading);
    column->addWidget(m_body);
    column->addStretch(1);

    row->addWidget(m_navigation);
    row->addWidget(content, 1);
    setCentralWidget(central);

    connect(m_navigation, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) {
                if (current)
                    showEntry(current->data(Qt::UserRole).toString());
            });
    m_navigation->setCurrentItem(home);
}

void StartWindow::showEntry(const QString &key)
{
    const auto items = m_navigation->findItems(QStringLiteral("*"), Qt::MatchWildcard);
    for (const QListWidgetItem *item : items) {
        if (item->data(Qt::UserRole).toString() == key)
            m_heading->setText(item->text());
    }
    m_body->setText(Lang::txt(QStringLiteral("bolum_henuz_hazir_degil")));
}

} // namespace shell

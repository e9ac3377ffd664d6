#pragma once

#include "core/module/app_module.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QVBoxLayout;

namespace core {
class TumIslemlerNotifier;
}

namespace shell {

//! One operation tile: icon and title, its position, and the favourite star.
class CoreTumIslemItem final : public QWidget
{
    Q_OBJECT
public:
    CoreTumIslemItem(core::TumIslemlerNotifier *notifier, core::AppModuleTumIslemButonModel button,
                     int index, QWidget *parent = nullptr);
    const core::AppModuleTumIslemButonModel &button() const { return m_button; }
    QWidget *star() const { return m_star; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    core::TumIslemlerNotifier *m_notifier;
    core::AppModuleTumIslemButonModel m_button;
    QWidget *m_star = nullptr;
};

//! The all-operations page: a search over every operation the modules contribute, the
//! favourites kept on this computer and the operations grouped by module.
class CoreTumIslemlerPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CoreTumIslemlerPage(QWidget *parent = nullptr);
    ~CoreTumIslemlerPage() override;

    core::TumIslemlerNotifier &notifier() { return *m_notifier; }
    QLineEdit *searchField() const { return m_search; }
    //! Whether a titled section ("ayar_arama", "ayar_favoriler") is collapsed.
    static bool isCollapsed(const QString &key);
    //! Flips a section and saves the collapsed keys under "collapsedKeys".
    static void setCollapsed(const QString &key, bool collapsed);

private:
    void rebuild();
    QWidget *section(const QString &key, const QString &title, bool toggle,
                     const QList<QWidget *> &items, bool fullWidthFirst);

    std::unique_ptr<core::TumIslemlerNotifier> m_notifier;
    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_list = nullptr;
};

} // namespace shell

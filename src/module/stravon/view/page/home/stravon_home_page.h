#pragma once

// The program's home page: the standard page (the home button grid beside a left bar with the
// club's warning, the turnstile commands and, for administrators, the banner, today's counters
// and the account) or the classic page (birthdays, the live passes and ending memberships side
// by side), as the signed-in account prefers. Each page keeps one dashboard notifier for the
// branch selected in the shell and builds a new one when another branch is selected.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace widget {
class BranchNotifier;
}

namespace stravon {

class StravonHomeNotifier;

//! Chooses the classic page for an account whose `oldHomePage` is set, the standard page
//! otherwise (also without an account).
class StravonHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit StravonHomePage(QWidget *parent = nullptr);
    //! The page shown: a `StravonHomePageV1` or a `StravonHomePageV3`.
    QWidget *page() const { return m_page; }

private:
    QWidget *m_page = nullptr;
};

//! What both home pages share: the branch they follow, their notifier and the rebuild of their
//! body whenever it changes.
class HomePageBase : public QWidget
{
    Q_OBJECT
public:
    //! Makes the notifier of one branch; the default loads through the module's client.
    using NotifierFactory = std::function<StravonHomeNotifier *(QObject *parent)>;

    StravonHomeNotifier *notifier() const { return m_notifier; }
    //! The body shown now: the loading panel or the page's content.
    QWidget *body() const { return m_body; }

protected:
    HomePageBase(QString version, widget::BranchNotifier *branches, NotifierFactory factory,
                 QWidget *parent);

    //! The content for the loaded figures (or their failure).
    virtual QWidget *buildContent() = 0;
    //! The form of the content for the window's width now (the standard page stacks its
    //! columns below 992); the content is built again when the form changes.
    virtual int layoutForm() const;
    void rebuild();
    //! Starts a notifier for the shell's branch (call once from the subclass's constructor).
    void start();
    //! The selected branch's id; none without a branch.
    std::optional<QString> branchId() const;

    void resizeEvent(QResizeEvent *event) override;

private:
    void followBranch();

    QString m_version;
    QPointer<widget::BranchNotifier> m_branches;
    NotifierFactory m_factory;
    StravonHomeNotifier *m_notifier = nullptr;
    std::optional<QString> m_notifierBranch;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    //! The form `m_body` was built in; none while it is the loading panel.
    std::optional<int> m_builtForm;
};

//! The classic home page.
class StravonHomePageV1 final : public HomePageBase
{
    Q_OBJECT
public:
    explicit StravonHomePageV1(QWidget *parent = nullptr);
    StravonHomePageV1(widget::BranchNotifier *branches, NotifierFactory factory,
                      QWidget *parent = nullptr);

protected:
    QWidget *buildContent() override;
};

//! The standard home page.
class StravonHomePageV3 final : public HomePageBase
{
    Q_OBJECT
public:
    explicit StravonHomePageV3(QWidget *parent = nullptr);
    StravonHomePageV3(widget::BranchNotifier *branches, NotifierFactory factory,
                      QWidget *parent = nullptr);

protected:
    QWidget *buildContent() override;
    int layoutForm() const override;

private:
    QWidget *leftBar();
};

} // namespace stravon

#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace core {
class Navigator;
class ProfileNavNotifier;
} // namespace core

namespace shell {

//! The member profile's navigation column: "home" and the profile buttons in their order, each
//! selecting its page through the attached `ProfileNavNotifier`.
class CoreProfileNavPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CoreProfileNavPage(QWidget *parent = nullptr);
    //! Attaches the open profile's state; the buttons are built for its member.
    void setNotifier(core::ProfileNavNotifier *notifier);

private:
    core::ProfileNavNotifier *m_notifier = nullptr;
    QVBoxLayout *m_column = nullptr;
};

//! The default home tab of the member profile. The profile's summary is not built in this
//! client yet; the tab says so.
class CoreProfileHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit CoreProfileHomePage(QWidget *parent = nullptr);
};

//! The member profile frame: loads the member, shows its name, the navigation column and the
//! selected sub-page; a failed load shows the error with a retry.
class CoreProfilePage final : public QWidget
{
    Q_OBJECT
public:
    explicit CoreProfilePage(QString objectId, QWidget *parent = nullptr);
    ~CoreProfilePage() override;

    core::ProfileNavNotifier &notifier() { return *m_notifier; }

private:
    void rebuild();

    QString m_objectId;
    std::unique_ptr<core::ProfileNavNotifier> m_notifier;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_shown = nullptr;
};

} // namespace shell

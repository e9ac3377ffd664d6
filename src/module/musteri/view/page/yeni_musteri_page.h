#pragma once

// The new customer form: a member, a company or, in the CRM variant, a prospective customer.

#include "module/musteri/view/widget/customer_form_parts.h"

#include <QCoroTask>
#include <QWidget>

namespace musteri {

class NewCustomerNotifier;

//! `_MusteriOlusturContent`: the form over the page's state. After a save it opens the new
//! member's profile and closes the page with true, or closes it with the reply's result object
//! when the page returns its result or is the CRM variant.
class MusteriOlusturContent : public CustomerFormContent
{
    Q_OBJECT
public:
    explicit MusteriOlusturContent(NewCustomerNotifier *notifier, QWidget *parent = nullptr);

protected:
    QString shapeKey() const override;
    void buildForm(QVBoxLayout *fields, QVBoxLayout *assignments) override;
    QString loadError() const override;
    bool errorReplacesForm() const override { return false; }
    void retry() override;
    bool canSave() const override;
    void save() override;

private:
    QCoro::Task<> runSave();

    NewCustomerNotifier *m_notifier;
};

//! `YeniMusteri`: owns the form state for its lifetime, takes the app's branches (a sole branch
//! is preselected) and starts the first load.
class YeniMusteri : public QWidget
{
    Q_OBJECT
public:
    YeniMusteri(bool returnResult, bool isCrm, QWidget *parent = nullptr);
    //! The form goes before the state it shows.
    ~YeniMusteri() override;

    NewCustomerNotifier *notifier() const { return m_notifier; }
    MusteriOlusturContent *content() const { return m_content; }

private:
    NewCustomerNotifier *m_notifier;
    MusteriOlusturContent *m_content;
};

} // namespace musteri

#pragma once

#include <QString>

namespace core {

//! The contract of a visual template: its key and the operation that makes it the active one.
class AppTemplate
{
public:
    virtual ~AppTemplate() = default;
    //! The key stored under the preference "activeTemplateName".
    virtual QString templateName() const = 0;
    virtual void setTemplate() = 0;
};

} // namespace core

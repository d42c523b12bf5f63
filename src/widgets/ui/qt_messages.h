/*
 * Sends the Messages interface's boxes to a parent window that can be set later. A QPointer holds
 * the parent, so a destroyed window reads as null and the boxes fall back to the active window.
 */
#pragma once
// Messages shown as modal boxes over a window.
#include <QPointer>
#include <QWidget>

#include "core/messages.h"

namespace ks {

class Qt_Messages : public Messages {
public:
    explicit Qt_Messages(QWidget* parent = nullptr) : parent_(parent) {}
    void Set_Parent(QWidget* parent) { parent_ = parent; }
    void Error(const std::string& text) override;
    void Info(const std::string& text) override;
    void Warning(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    int Choose(const std::string& text, const std::string& first, const std::string& second) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace ks

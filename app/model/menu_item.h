/*
 * MenuItem forms the PopupMenu tree. Each item owns its children through unique_ptr and keeps its
 * caption, kind, check mark, enabled state and one action that runs on a pick.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class MenuKind { Submenu, Action, Check, Separator };

// One item of the PopupMenu. Check marks live here; a pick runs `run()`, which never flips a mark itself:
// the item's action decides.
class MenuItem {
public:
    MenuItem(std::string caption, MenuKind kind) : caption_(std::move(caption)), kind_(kind) {}

    const std::string& caption() const { return caption_; }
    MenuKind kind() const { return kind_; }
    bool checked() const { return checked_; }
    bool enabled() const { return enabled_; }
    void setChecked(bool on) { checked_ = on; }
    void setEnabled(bool on) { enabled_ = on; }
    // Inverts the mark whatever it was and does not check the item's kind.
    void flip() { checked_ = !checked_; }

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // With no action set, a pick does nothing.
    void run() {
        if (action_) action_();
    }

    // Returns a reference to the new child that stays valid as long as the parent lives, which is
    // how MainWindow keeps its item handles.
    MenuItem& add(std::string caption, MenuKind kind) {
        children_.push_back(std::make_unique<MenuItem>(std::move(caption), kind));
        return *children_.back();
    }
    const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }

private:
    std::string caption_;
    MenuKind kind_;
    bool checked_ = false;
    bool enabled_ = true;
    std::function<void()> action_;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

// Boxes that hand their edit in when they lose the focus (their
// editingFinished signal): a save from a menu, a tool button or a shortcut
// takes no focus, so the box holding it is made to hand its edit in first,
// as leaving it would, and keeps the focus.
#pragma once

class QWidget;

namespace medranto {

// The line box holding the focus (or the text box of an editable list
// holding it), when it lies within `dentro`, finishes its edit.
void EntregarEdicionEnFoco(const QWidget& dentro);

}  // namespace medranto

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

// The cell editor holding the focus, when its grid lies within `dentro`,
// gives its text to the grid and closes, as a click elsewhere makes it do.
// A button's mnemonic (Alt+O on "&OK") takes no focus: the cell typed in
// would otherwise stay open, its text out of what the button reads.
void EntregarCeldaEnFoco(const QWidget& dentro);

}  // namespace medranto

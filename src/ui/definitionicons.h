// The pictures of a widget definition's icon strip as the windows show them.
#pragma once

#include <QPixmap>

namespace lw {

class DefinitionClass;

// The glyph of the strip (0 the first, 1 the second, the greyed one), pure red transparent; a null
// pixmap when the definition has no icon or the strip has no such glyph.
QPixmap DefinitionGlyph(DefinitionClass& definition, int glyph);

}  // namespace lw

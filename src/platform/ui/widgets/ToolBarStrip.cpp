/*
 * Stacks a 5-pixel top margin, the tool bar and a bevel line in a vertical layout with no margins
 * and no spacing, so the strip's height is their heights added. It sets the object names that code
 * elsewhere finds the strip and its parts by.
 */
#include "platform/ui/widgets/ToolBarStrip.h"

#include "platform/ui/widgets/Bevel.h"
#include "platform/ui/widgets/ToolBar.h"

#include <QVBoxLayout>

namespace platform::ui {

ToolBarStrip::ToolBarStrip(QWidget* parent)
    : Panel(parent), m_topMargin(new Panel(this)), m_toolBar(new ToolBar(this)), m_bevel(new Bevel(this)) {
    // The names every window of the family gives the strip and its parts.
    setObjectName(QStringLiteral("Panel_ToolBar"));
    m_topMargin->setObjectName(QStringLiteral("Panel_TopToolBar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    // Only the top margin has a fixed height; the tool bar and bevel bring their own.
    m_topMargin->setFixedHeight(5);
    // Fixed vertically, so the strip stays at the height its layout asks for.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Zero spacing keeps the three parts flush.
    layout->setSpacing(0);
    layout->addWidget(m_topMargin);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_bevel);
}

} // namespace platform::ui

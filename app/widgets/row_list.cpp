#include "row_list.h"

void RowList::setSource(const QVariantList &rows)
{
    m_source = rows;
    // The roles may be set after the rows while the element is built.
    if (!m_building)
        setRows(m_source);
    Q_EMIT sourceChanged();
}

void RowList::componentComplete()
{
    m_building = false;
    setRows(m_source);
}

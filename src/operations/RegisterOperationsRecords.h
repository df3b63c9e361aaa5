// Registration of the record classes of the operations folders (drillings,
// millings, notches, markings, nail rows, saw cuts, polygon machinings,
// press records) with the element's record-type table.
#pragma once

// Registers each class's descriptor (CZavRecordTypes::Register); called
// once, by RegisterAllRecords.
void RegisterOperationsRecords();

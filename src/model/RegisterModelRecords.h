// Registration of the record classes of the model folder (modules, units,
// vertices, texts and unknown records) with the element's record-type
// table.
#pragma once

// Registers each class's descriptor (CZavRecordTypes::Register); called
// once, by RegisterAllRecords.
void RegisterModelRecords();

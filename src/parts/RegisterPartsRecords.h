// Registration of the record classes of the parts folders (members, beams,
// webs, boards and panels) with the element's record-type table.
#pragma once

// Registers each class's descriptor (CZavRecordTypes::Register); called
// once, by RegisterAllRecords.
void RegisterPartsRecords();

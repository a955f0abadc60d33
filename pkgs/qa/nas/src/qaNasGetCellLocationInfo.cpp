// NAS cell location info (0x43): no request TLV; the serving cell and the neighbours the modem
// measures, per radio (layouts in qanas.h). Every list is bounded by its array and by the value.
#include "modemapi/qanas.h"
#include "qaNasFields.hpp"

namespace {

using Resp = QmiNasGetCellLocationInfoResp;

// A list of cells into an array of the caller's structure; a failure stops the reader around it.
template <class Cell, nuv_uint32 N, class Read>
void cellList(qa::Reader &in, Cell (&cells)[N], BYTE &count, nuv_uint32 smallest, Read read) {
    // A list is skipped entirely once the reader has failed, so one bad field leaves every later
    // list in this TLV untouched.
    if (in.status() != eQCWWAN_ERR_NONE) return;
    // smallest is the byte count of one entry as its read function takes it; geranCell, for
    // example, reads 4+3+2+2+1+2 = 14. readList bounds the count with it and with N, and its
    // status goes into the reader.
    in.fail(qa::readList<BYTE>(in, cells, N, &count, smallest, read));
}

void geranCell(qa::Reader &in, NasGeranCell &v) {
    in.get<ULONG>(&v.cellId).bytes(v.plmn, 3).get<WORD>(&v.lac).get<WORD>(&v.arfcn).get<BYTE>(&v.bsic);
    in.get<WORD>(&v.rxLevel);
}

eQCWWANError geran(qa::Reader &in, NasGeranInfo &v) {
    NasGeranCell &s = v.serving;
    // The serving cell is read field by field, not through geranCell, because the u32 timing
    // advance sits on the wire between its bsic and its rxLevel.
    in.get<ULONG>(&s.cellId).bytes(s.plmn, 3).get<WORD>(&s.lac).get<WORD>(&s.arfcn).get<BYTE>(&s.bsic);
    in.get<ULONG>(&v.timingAdvance).get<WORD>(&s.rxLevel);
    cellList(in, v.cells, v.numCells, 14, geranCell);
    return in.status();
}

void umtsCell(qa::Reader &in, NasUmtsCell &v) {
    in.get<WORD>(&v.uarfcn).get<WORD>(&v.psc).get<WORD>(&v.rscp).get<WORD>(&v.ecio);
}

void umtsGsmCell(qa::Reader &in, NasUmtsGsmCell &v) {
    in.get<WORD>(&v.arfcn).get<BYTE>(&v.ncc).get<BYTE>(&v.bcc).get<WORD>(&v.rssi);
}

eQCWWANError umts(qa::Reader &in, NasUmtsInfo &v) {
    // Unlike the GERAN cell id, the UMTS cell id is read as a WORD. The serving cell's radio
    // values follow in umtsCell's layout of four WORDs, 8 bytes.
    in.get<WORD>(&v.cellId).bytes(v.plmn, 3).get<WORD>(&v.lac);
    umtsCell(in, v.serving);
    cellList(in, v.cells, v.numCells, 8, umtsCell);
    // The GSM neighbours come after the UMTS ones, and each takes 2+1+1+2 = 6 bytes.
    cellList(in, v.gsmCells, v.numGsmCells, 6, umtsGsmCell);
    return in.status();
}

void lteCell(qa::Reader &in, NasLteCell &v) {
    in.get<WORD>(&v.pci).get<WORD>(&v.rsrq).get<WORD>(&v.rsrp).get<WORD>(&v.rssi).get<WORD>(&v.srxlev);
}

eQCWWANError lteIntra(qa::Reader &in, NasLteIntraFrequency &v) {
    in.get<BYTE>(&v.ueIdle).bytes(v.plmn, 3).get<WORD>(&v.tac).get<ULONG>(&v.globalCellId).get<WORD>(&v.earfcn);
    in.get<WORD>(&v.servingCellId).get<BYTE>(&v.reselectionPriority).get<BYTE>(&v.nonIntraSearchThreshold);
    in.get<BYTE>(&v.servingLowThreshold).get<BYTE>(&v.intraSearchThreshold);
    // Each LTE neighbour is five WORDs, 10 bytes, as lteCell reads them.
    cellList(in, v.cells, v.numCells, 10, lteCell);
    return in.status();
}

void lteFrequency(qa::Reader &in, NasLteFrequency &v) {
    in.get<WORD>(&v.earfcn).get<BYTE>(&v.lowThreshold).get<BYTE>(&v.highThreshold).get<BYTE>(&v.priority);
    // The 6 that lteInter passes per frequency is these 5 fixed bytes plus the count byte of this
    // nested list. The reader is shared, so a nested failure is also seen by lteInter.
    cellList(in, v.cells, v.numCells, 10, lteCell);
}

eQCWWANError lteInter(qa::Reader &in, NasLteInterFrequency &v) {
    in.get<BYTE>(&v.ueIdle);
    cellList(in, v.frequencies, v.numFrequencies, 6, lteFrequency);
    return in.status();
}

eQCWWANError nrCell(qa::Reader &in, NasNrCell &v) {
    in.bytes(v.plmn, 3).bytes(v.tac, 3).get<ULONGLONG>(&v.globalCellId).get<WORD>(&v.pci);
    // One NR cell takes 3+3+8+2+2+2+2 = 22 bytes and has no neighbour list.
    return in.get<WORD>(&v.rsrq).get<WORD>(&v.rsrp).get<WORD>(&v.snr).status();
}

} // namespace

extern "C" {

eQCWWANError PkQmiNasGetCellLocationInfo(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_CELL_LOCATION_INFO, pMlength);
}

eQCWWANError UpkQmiNasGetCellLocationInfo(BYTE *pMdmResp, QmiNasGetCellLocationInfoResp *pApiResp) {
    // Each structured TLV is read by the matching function above into the Resp member it names.
    // The UMTS cell id, LTE timing advance and NR ARFCN are plain u32 values.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_CELL_GERAN, qa::unpackStructMember<&Resp::pGeran, geran>},
        {eTLV_NAS_CELL_UMTS, qa::unpackStructMember<&Resp::pUmts, umts>},
        {eTLV_NAS_CELL_LTE_INTRA, qa::unpackStructMember<&Resp::pLteIntra, lteIntra>},
        {eTLV_NAS_CELL_LTE_INTER, qa::unpackStructMember<&Resp::pLteInter, lteInter>},
        {eTLV_NAS_CELL_UMTS_CELL_ID, qa::unpackFixedMember<ULONG, &Resp::pUmtsCellId>},
        {eTLV_NAS_CELL_LTE_TIMING_ADVANCE, qa::unpackFixedMember<ULONG, &Resp::pLteTimingAdvance>},
        {eTLV_NAS_CELL_NR_ARFCN, qa::unpackFixedMember<ULONG, &Resp::pNrArfcn>},
        {eTLV_NAS_CELL_NR_SERVING, qa::unpackStructMember<&Resp::pNrServing, nrCell>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // eQMI_NAS_GET_CELL_LOCATION_INFO here is the same id PkQmiNasGetCellLocationInfo packs.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_CELL_LOCATION_INFO);
}

} // extern "C"

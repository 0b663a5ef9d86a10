package javax.microedition.rms;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** An in-memory record store that keeps the phone's rules: names of 1 to 32 characters, ids from 1. */
public class RecordStore {
    private static final Map<String, RecordStore> stores = new HashMap<>();
    private final List<byte[]> records = new ArrayList<>();
    private int openCount;

    private RecordStore() {}

    public static synchronized RecordStore openRecordStore(String name, boolean create) throws RecordStoreException {
        if (name.length() < 1 || name.length() > 32) {
            throw new RecordStoreException("bad record store name " + name);
        }
        RecordStore store = stores.get(name);
        if (store == null) {
            if (!create) {
                throw new RecordStoreException("no record store " + name);
            }
            store = new RecordStore();
            stores.put(name, store);
        }
        store.openCount++;
        return store;
    }

    public static synchronized void clearAll() {
        stores.clear();
    }

    public static synchronized Map<String, RecordStore> all() {
        return new HashMap<>(stores);
    }

    public void closeRecordStore() throws RecordStoreException {
        if (openCount == 0) {
            throw new RecordStoreException("not open");
        }
        openCount--;
    }

    public boolean isOpen() {
        return openCount > 0;
    }

    private void checkOpen() throws RecordStoreException {
        if (openCount == 0) {
            throw new RecordStoreException("not open");
        }
    }

    public int getNumRecords() throws RecordStoreException {
        checkOpen();
        return records.size();
    }

    public byte[] getRecord(int id) throws RecordStoreException {
        checkOpen();
        if (id < 1 || id > records.size()) {
            throw new RecordStoreException("invalid record id " + id);
        }
        return records.get(id - 1).clone();
    }

    public int addRecord(byte[] data, int offset, int length) throws RecordStoreException {
        checkOpen();
        records.add(java.util.Arrays.copyOfRange(data, offset, offset + length));
        return records.size();
    }

    public void setRecord(int id, byte[] data, int offset, int length) throws RecordStoreException {
        checkOpen();
        if (id < 1 || id > records.size()) {
            throw new RecordStoreException("invalid record id " + id);
        }
        records.set(id - 1, java.util.Arrays.copyOfRange(data, offset, offset + length));
    }
}

package javax.microedition.rms;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** An in-memory record store that keeps the phone's rules: names of 1 to 32 characters, ids from 1. */
public class RecordStore {
    private static final Map<String, RecordStore> stores = new HashMap<>();
    /** When set, every write (and the creation of a store) throws it: a full or broken store. */
    public static RecordStoreException failure;
    /** Records added or set since clearAll. */
    public static int writes;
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
            if (failure != null) {
                throw failure;
            }
            store = new RecordStore();
            stores.put(name, store);
        }
        store.openCount++;
        return store;
    }

    public static synchronized void clearAll() {
        stores.clear();
        failure = null;
        writes = 0;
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

    private static void write() throws RecordStoreException {
        if (failure != null) {
            throw failure;
        }
        writes++;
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
        write();
        records.add(java.util.Arrays.copyOfRange(data, offset, offset + length));
        return records.size();
    }

    public void setRecord(int id, byte[] data, int offset, int length) throws RecordStoreException {
        checkOpen();
        if (id < 1 || id > records.size()) {
            throw new RecordStoreException("invalid record id " + id);
        }
        write();
        records.set(id - 1, java.util.Arrays.copyOfRange(data, offset, offset + length));
    }
}

package org.korve.game;

/** The activity as the game expects it, for the JNI tests: it writes down each call instead of acting on it. */
public class KorveActivity {
  static {
    System.loadLibrary("korve");
  }

  private static final KorveActivity instance = new KorveActivity();
  public static final StringBuilder calls = new StringBuilder();

  public static Object getInstnce(String text) {
    calls.append("getInstnce(").append(text).append(")\n");
    return instance;
  }

  public void updateAPK(String downloadUrl, String shareUrl) {
    calls.append("updateAPK ").append(downloadUrl).append(' ').append(shareUrl).append('\n');
  }

  public void payWanPu(String roleId, float price, String title, String extra, String payUrl) {
    calls.append("payWanPu ").append(roleId).append(' ').append(price).append(' ').append(title).append(" [")
        .append(extra).append("] ").append(payUrl).append('\n');
  }

  public native void verify(String receipt);

  /** Calls the receipt entry from a thread of its own, as a payment provider does, and waits for it. */
  public static void deliverFromThread(final String receipt) throws InterruptedException {
    Thread payment = new Thread(() -> instance.verify(receipt));
    payment.start();
    payment.join();
  }

  /** The calls so far as UTF-8, and a fresh start. */
  public static byte[] takeCalls() {
    byte[] text = calls.toString().getBytes(java.nio.charset.StandardCharsets.UTF_8);
    calls.setLength(0);
    return text;
  }
}
